// The go-to-line box's window: the number taken by the editor's rule, a
// refusal shown with the box kept open.
#include "frmGoToLine.h"

#include "editor/gotoline.h"
#include "platform/services.h"
#include "widgets/dialogparts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using DialogParts::placed;

// The prompter is kept and used by take() for refusals, so it must outlive the box. m_lastLine
// bounds both parse and the refusal text.
frmGoToLine::frmGoToLine(QWidget *owner, Prompter *prompter, qsizetype currentLine, qsizetype lastLine)
    : QDialog(owner, DialogParts::Flags), m_prompter(prompter), m_lastLine(lastLine)
{
    setObjectName(QStringLiteral("frmGoToLine"));
    setWindowTitle(GoToLine::Title);
    setModal(true);
    setFixedSize(Twips::toPixels(3975), Twips::toPixels(1620));

    Label1 = placed(new QLabel(GoToLine::prompt(lastLine), this), QStringLiteral("Label1"), 150, 135, 3675, 270);
    // The field opens on the current line with all of it selected, so typing replaces it and Enter
    // alone keeps the caret's line.
    Text1 = placed(new QLineEdit(QString::number(currentLine), this), QStringLiteral("Text1"), 150, 450, 3675, 360);
    Text1->selectAll();
    Label1->setBuddy(Text1);
    Command1[0] = placed(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1(0)"), 1290, 1035,
                         1215, 405);
    Command1[1] = placed(new QPushButton(QStringLiteral("キャンセル"), this), QStringLiteral("Command1(1)"), 2610,
                         1035, 1215, 405);
    Command1[0]->setDefault(true);
    // OK goes through take() rather than accept(), so a bad entry can keep the box open.
    connect(Command1[0], &QPushButton::clicked, this, &frmGoToLine::take);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    DialogParts::centreOnOwner(this, owner);
}

void frmGoToLine::take()
{
    // On refusal m_chosen is left empty, so cancelling afterwards still reports none.
    m_chosen = GoToLine::parse(Text1->text(), m_lastLine);
    if (m_chosen) {
        accept();
        return;
    }
    m_prompter->message(GoToLine::refused(m_lastLine), GoToLine::Title, Prompter::Icon::Exclamation,
                        Prompter::Buttons::Ok);
    // The rejected text is selected again so the next keystroke replaces it.
    Text1->setFocus();
    Text1->selectAll();
}
