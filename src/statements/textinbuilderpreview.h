#pragma once

#include "statements/textintables.h"

#include <QString>
#include <Qt>

class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The textin builder's preview (Label3): the chosen page's text in the
// font, size, styles, alignment and colour that the page's controls choose.
class TextinBuilderPreview
{
public:
    // The controls of a page that the preview follows.
    struct Controls {
        QLineEdit *text;
        QCheckBox *bold, *italic, *underline;
        QListWidget *sizes, *fonts;
        QRadioButton *left, *right, *centre;
    };

    // Gives the label, placed by the builder, the preview's frame, ground
    // and first colour.
    explicit TextinBuilderPreview(QLabel *label);

    // Shows each change of a page's controls as it is made.
    void follow(const Controls &c);
    // Shows what a page's controls hold, as the page becomes current. The
    // font name always comes from fontNames, page 1's list: the link
    // statement has none.
    void showPage(const Controls &c, const QListWidget *fontNames);
    void setColour(const QColor &colour);

private:
    void setCaption(const QString &text);
    void showFont();
    void setAlignment(Qt::Alignment alignment);

    QLabel *m_label;
    // What the preview's font shows, as the page's controls last set it.
    struct Style {
        QString family = Textin::fontNames()[Textin::DefaultFontRow];
        int points = Textin::FontSizes[Textin::DefaultSizeRow];
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    Style m_style;
};
