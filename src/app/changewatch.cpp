// Asking before a save overwrites another program's change, and offering to
// read a changed file again, once for each change declined.
#include "changewatch.h"

#include "documents/documentfile.h"
#include "documents/messages.h"
#include "platform/filesystem.h"

void ChangeWatch::seen(const FilePath &path, const QByteArray &bytes)
{
    m_identity = FileIdentity::of(path, bytes);
    m_declined = {};
}

void ChangeWatch::forget()
{
    m_identity = {};
    m_declined = {};
}

void ChangeWatch::restored(const FileIdentity &known)
{
    forget();
    m_identity = known;
}

bool ChangeWatch::mayOverwrite(const FilePath &path)
{
    if (!m_identity.isKnown())
        return true;
    switch (m_identity.changeOf(path)) {
    case FileIdentity::Change::None:
        return true;
    case FileIdentity::Change::Gone: {
        // Saved where it was: the author's text is the one copy left. With
        // its folder gone too the save fails and says why itself.
        if (FileSystem::isFolder(path.folder()))
            m_prompter->message(Messages::fileGoneNotice(path.name()), Messages::OutsideChangeTitle,
                                Prompter::Icon::Exclamation, Prompter::Buttons::Ok);
        return true;
    }
    case FileIdentity::Change::Changed:
        break;
    }
    return askOverwrite(path);
}

bool ChangeWatch::askOverwrite(const FilePath &path)
{
    return m_prompter->message(Messages::overwriteChangedQuestion(path.name()), Messages::OutsideChangeTitle,
                               Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
           == Prompter::Answer::Yes;
}

std::optional<QByteArray> ChangeWatch::offerReload(const FilePath &path)
{
    QByteArray bytes;
    if (!m_identity.isKnown() || m_identity.changeOf(path, &bytes) != FileIdentity::Change::Changed)
        return std::nullopt;
    const FileIdentity now = FileIdentity::of(path, bytes);
    if (now.hash == m_declined.hash)
        return std::nullopt;
    const auto answer = m_prompter->message(Messages::reloadChangedQuestion(path.name()), Messages::OutsideChangeTitle,
                                            Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes)
        return bytes;
    m_declined = now;
    return std::nullopt;
}
