// The recent-file captions kept numbered: taken as stored, a path moved to
// the top, the oldest dropped.
#include "recentfiles.h"

#include <algorithm>

QString RecentFiles::prefix(int k)
{
    return QLatin1Char('&') + QString::number(k) + QLatin1Char(' ');
}

RecentFiles RecentFiles::fromStored(const std::array<QString, 4> &captions, int count)
{
    RecentFiles r;
    r.m_captions = captions;
    int valid = 0;
    while (valid < 4 && captions[valid].startsWith(prefix(valid + 1)) && captions[valid].size() > 3)
        ++valid;
    r.m_count = std::clamp(count, 0, valid);
    // Entries past the count never hold a path, or the list could show one
    // path twice.
    for (int k = r.m_count + 1; k <= 4; ++k)
        if (r.m_captions[k - 1].size() > 3)
            r.m_captions[k - 1] = prefix(k);
    return r;
}

void RecentFiles::shiftDownTo(int m)
{
    for (int j = m - 1; j >= 1; --j)
        m_captions[j] = prefix(j + 1) + path(j);
}

void RecentFiles::update(const QString &p)
{
    int match = 0;
    for (int k = 4; k >= 1; --k) {
        if (path(k) == p) {
            match = k;
            break;
        }
    }
    if (match == 1)
        return;
    shiftDownTo(match ? match : 4);
    m_captions[0] = prefix(1) + p;
    if (!match)
        m_count = std::min(m_count + 1, 4);
}
