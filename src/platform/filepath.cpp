// A path's bytes parted and joined as bytes; only name() and fileName() make
// text of them.
#include "filepath.h"

#include "platform/utf8.h"

FilePath FilePath::fromBytes(QByteArrayView bytes)
{
    return FilePath(bytes.toByteArray());
}

FilePath FilePath::fromName(QStringView name)
{
    return FilePath(Utf8::systemName(name));
}

QString FilePath::name() const
{
    return Utf8::fileName(m_bytes);
}

QString FilePath::fileName() const
{
    return Utf8::fileName(baseBytes());
}

QByteArray FilePath::baseBytes() const
{
    // lastIndexOf gives -1 when there is no slash, so +1 takes the whole path: "a/b" gives "b",
    // "b" gives "b", and "a/" gives an empty name.
    return m_bytes.mid(m_bytes.lastIndexOf('/') + 1);
}

FilePath FilePath::folder() const
{
    // "a/b/c" gives "a/b", "/etc" has its slash at 0 and gives "/", and a bare "name" gives ".".
    const qsizetype slash = m_bytes.lastIndexOf('/');
    if (slash < 0)
        return FilePath(QByteArrayLiteral("."));
    if (slash == 0)
        return FilePath(QByteArrayLiteral("/"));
    return FilePath(m_bytes.left(slash));
}

FilePath FilePath::operator/(QByteArrayView child) const
{
    // Keeps the slash from doubling when this is the root: "/" joined with "x" gives "/x", not
    // "//x".
    if (m_bytes.endsWith('/'))
        return FilePath(m_bytes + child);
    return FilePath(m_bytes + '/' + child);
}
