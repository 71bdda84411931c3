// Asking before opening a file another copy has open, and moving this
// copy's mark along with the document's file.
#include "openfilemarks.h"

#include "documents/messages.h"

OpenFileMarks::OpenFileMarks(const FilePath &folder, const QString &processKey, Prompter *prompter,
                             OpenMarks::Running running)
    : m_folder(folder), m_processKey(processKey), m_prompter(prompter), m_running(std::move(running))
{
}

// Following an empty path releases this copy's mark when the object goes.
OpenFileMarks::~OpenFileMarks()
{
    follow({});
}

bool OpenFileMarks::mayOpen(const FilePath &path)
{
    // The file this copy already marks is its own and is not treated as held elsewhere.
    if (path == m_marked)
        return true;
    if (!OpenMarks::heldElsewhere(m_folder, path, m_processKey, m_running))
        return true;
    // Only a Yes answer allows the open; any other answer refuses it.
    return m_prompter->message(Messages::openElsewhereQuestion(path.name()), Messages::OpenElsewhereTitle,
                               Prompter::Icon::Exclamation, Prompter::Buttons::YesNo)
           == Prompter::Answer::Yes;
}

void OpenFileMarks::follow(const FilePath &path)
{
    // Following the same path keeps the mark as it is, with nothing released and taken again.
    if (path == m_marked)
        return;
    // The old mark is released before m_marked changes and before the new mark is taken.
    OpenMarks::release(m_folder, m_marked, m_processKey);
    m_marked = path;
    if (!m_marked.isEmpty())
        OpenMarks::take(m_folder, m_marked, m_processKey);
}
