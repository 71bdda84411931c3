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

    // The list without the entries whose path fails keep(), closed up and
    // renumbered; the count follows.
    template<typename Keep>
    RecentFiles keeping(Keep keep) const
    {
        RecentFiles r;
        for (int k = 1; k <= m_count; ++k) {
            if (keep(path(k))) {
                r.m_captions[r.m_count] = prefix(r.m_count + 1) + path(k);
                ++r.m_count;
            }
        }
        // Entries emptied by closing up hold their bare prefix, as after a
        // shift; the entries that never held a path stay as they were.
        for (int k = r.m_count + 1; k <= 4; ++k)
            r.m_captions[k - 1] = k > m_count ? m_captions[k - 1] : prefix(k);
        return r;
    }

    // Puts path at the top: moves it up when listed, otherwise adds it and
    // drops the oldest of four.
    void update(const QString &path);

private:
    void shiftDownTo(int m);

    std::array<QString, 4> m_captions;
    int m_count = 0;
};
