#pragma once

#include <QString>
#include <array>

// The four most recent files as menu captions ("&1 " + path, ...), newest
// first, and the number of entries that hold a path.
class RecentFiles
{
public:
    static QString prefix(int k);  // k = 1..4: "&1 " .. "&4 "

    // Takes captions and count as stored; a count that claims entries
    // without a path is lowered to the entries that hold one.
    static RecentFiles fromStored(const std::array<QString, 4> &captions, int count);

    const QString &caption(int k) const { return m_captions[k - 1]; }
    QString path(int k) const { return m_captions[k - 1].mid(3); }
    int count() const { return m_count; }
    const std::array<QString, 4> &captions() const { return m_captions; }

    // Puts path at the top: moves it up when listed, otherwise adds it and
    // drops the oldest of four.
    void update(const QString &path);

private:
    void shiftDownTo(int m);

    std::array<QString, 4> m_captions;
    int m_count = 0;
};
