// A combo box named by its label for screen readers, its entry kept as the
// value: the interface Qt's accessibility asks for it.
#include "namedcombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace {

// Accessible interface for NamedComboBox: the combo box role, spokenName() as its name, the
// current entry as its value, and the line edit and drop-down view as its children.
class NamedComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit NamedComboBoxAccessible(NamedComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return box()->spokenName();
        case QAccessible::Value: return box()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }

    // The box typed into (when there is one) and the drop-down list, as Qt
    // gives them for its own combo boxes.
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> all = parts();
        // Indices follow parts(): with a line edit, 0 is the edit and 1 the view; otherwise 0 is
        // the view. Any other index gives null.
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A null child gives -1, as does one whose object is not among the parts.
        return child ? int(parts().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction(), setFocusAction()}; }
    void doAction(const QString &action) override
    {
        // Both the show-menu and press actions toggle the popup: hidden while visible, shown
        // otherwise.
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        } else if (action == setFocusAction()) {
            box()->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    NamedComboBox *box() const { return static_cast<NamedComboBox *>(widget()); }
    QList<QWidget *> parts() const
    {
        if (box()->lineEdit())
            return {box()->lineEdit(), box()->view()};
        return {box()->view()};
    }
};

QAccessibleInterface *namedComboBoxAccessible(const QString &className, QObject *object)
{
    // This factory answers only for NamedComboBox widgets; for any other object it returns null.
    if (className == QLatin1String("NamedComboBox") && object && object->isWidgetType())
        return new NamedComboBoxAccessible(static_cast<NamedComboBox *>(object));
    return nullptr;
}

}  // namespace

NamedComboBox::NamedComboBox(QWidget *parent) : QComboBox(parent)
{
    // The static initialiser runs once per process, so the factory is installed when the first box
    // is built and never again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(namedComboBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

QString NamedComboBox::spokenName() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    // The first label in the window whose buddy is this box gives the name; if there is none, the
    // name is empty.
    for (const QLabel *label : window()->findChildren<QLabel *>()) {
        if (label->buddy() != this)
            continue;
        // "&&" is an ampersand; a lone "&" marks the access key.
        const QString text = label->text();
        QString caption;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A '&' is dropped and the character after it is kept, so "A&&B" gives "A&B" and
            // "&File" gives "File"; a trailing '&' ends the caption.
            if (text[i] == u'&' && ++i == text.size())
                break;
            caption += text[i];
        }
        return caption;
    }
    return QString();
}
