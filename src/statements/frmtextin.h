#pragma once

#include "statements/textinbuilderpreview.h"
#include "statements/textintables.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class EditorText;
class PaletteLabel;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The textin builder: four pages (plain text, line, link, other) stacked in
// one frame, a palette on the plain and link pages that share one colour
// choice, and a preview. "挿入(&I)" composes the chosen page's statement and
// pastes it into the main window's editor.
class frmtextin : public QDialog
{
    Q_OBJECT
public:
    // The sub-dialogs that page 4's buttons ask for.
    enum class Next { Indent, LineInterval, Format };

    frmtextin(QWidget *owner, EditorText *editor);

    // Makes a page current as its option's click does (N = 1 to 4).
    void choosePage(Textin::Page page);
    // The texts of both text boxes, as the opening with a selection sets them.
    void setSelectedText(const QString &text);

    // The statement of the chosen page (empty on page 4).
    QString composeStatement() const;
    // The sub-dialog a page 4 button closed the builder for, to be opened
    // once the builder is gone; none when nothing follows.
    const std::optional<Next> &nextDialog() const { return m_next; }

    // The preview's state, as the rules set it.
    int colourCell() const { return m_choice.cell; }
    int fontNumber() const { return m_fontNumber; }

    QLabel *Label1 = nullptr;
    std::array<QFrame *, 2> Line1{};
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option12 = nullptr;
    QRadioButton *Option23 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QStackedWidget *pages = nullptr;
    QWidget *Picture1 = nullptr; // page 2
    QWidget *Picture2 = nullptr; // page 1
    QWidget *Picture3 = nullptr; // page 3
    QWidget *Picture4 = nullptr; // page 4
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *Label3 = nullptr; // the preview

    // Page 1.
    QGroupBox *Frame7 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check3 = nullptr;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QGroupBox *Frame9 = nullptr;
    QRadioButton *Option17 = nullptr;
    QRadioButton *Option18 = nullptr;
    QRadioButton *Option19 = nullptr;
    QLineEdit *Text1 = nullptr;

    // Page 2.
    QGroupBox *Frame2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option4 = nullptr;
    QRadioButton *Option5 = nullptr;
    QRadioButton *Option6 = nullptr;
    QRadioButton *Option7 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option8 = nullptr;
    QRadioButton *Option9 = nullptr;
    QRadioButton *Option10 = nullptr;
    QRadioButton *Option11 = nullptr;

    // Page 3.
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QRadioButton *Option13 = nullptr;
    QRadioButton *Option14 = nullptr;
    QGroupBox *Frame8 = nullptr;
    QRadioButton *Option15 = nullptr;
    QRadioButton *Option16 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check5 = nullptr;
    QCheckBox *Check6 = nullptr;
    QListWidget *List4 = nullptr;
    QListWidget *List3 = nullptr;
    QGroupBox *Frame10 = nullptr;
    QRadioButton *Option22 = nullptr;
    QRadioButton *Option21 = nullptr;
    QRadioButton *Option20 = nullptr;
    QLineEdit *Text3 = nullptr;

    // Page 4.
    std::array<QPushButton *, 3> Command3{};

    // Both palettes and both arrows, by index.
    std::array<PaletteLabel *, Textin::LabelCount> Label2{};

private:
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildPage4();
    void pageRule(Textin::Page page);
    // The controls of a page that the preview follows.
    TextinBuilderPreview::Controls page1Controls() const;
    TextinBuilderPreview::Controls page3Controls() const;
    // The preview follows the page's controls; either font list also sets
    // the shared font number.
    void followPage(const TextinBuilderPreview::Controls &c);
    void onPalettePress(int index, Qt::MouseButton button);
    void insert();

    EditorText *m_editor;
    QWidget *m_owner;
    Textin::PaletteChoice m_choice = Textin::PaletteChoice::forBuilder();
    int m_fontNumber = Textin::DefaultFontNumber;
    // Made once Label3 is placed.
    std::optional<TextinBuilderPreview> m_preview;
    std::optional<Next> m_next;
    int m_width = 0; // pixels
};
