// The chooser, the new-shortcut question and the wizard opened as windows,
// their answers handed back.
#include "windowdialogs.h"

#include "app/frmFileList.h"
#include "app/frmFileNew.h"
#include "app/frmNewShortCut.h"

namespace {

DocumentDialogs::Composed composed(const frmNewShortCut::Result &r)
{
    // Only the text and the command of the wizard's result are passed on.
    return {r.text, r.command};
}

}  // namespace

std::optional<QString> WindowDialogs::choosePath(const QStringList &candidates)
{
    // The dialog runs modally; its answer is read after it closes and is empty when nothing was
    // chosen.
    frmFileList chooser(m_owner, candidates);
    chooser.exec();
    return chooser.chosenPath();
}

std::optional<DocumentDialogs::NewWay> WindowDialogs::newWay()
{
    frmFileNew method(m_owner);
    method.exec();
    const auto &chosen = method.result();
    // A cancelled method dialog gives nothing. blankPage is true only for the BlankPage choice,
    // and wizard is set only when the method dialog returned a wizard result.
    if (!chosen)
        return std::nullopt;
    NewWay way;
    way.blankPage = chosen->choice == frmFileNew::Choice::BlankPage;
    if (chosen->wizard)
        way.wizard = composed(*chosen->wizard);
    return way;
}

std::optional<DocumentDialogs::Composed> WindowDialogs::wizard()
{
    frmNewShortCut wizard(m_owner);
    wizard.exec();
    // No result means the wizard was left without an answer.
    if (!wizard.result())
        return std::nullopt;
    return composed(*wizard.result());
}
