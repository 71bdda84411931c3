#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

// A path as the file system holds it: bytes, nearly always UTF-8 but not
// always (a name an old Japanese archive unpacked is code page 932). It is
// made once where a path enters the program (the command line's bytes, a
// dialog's answer, a drop, a recent entry, a folder entry) and stays bytes
// down to the system calls: compared, hashed and joined as bytes, so no
// conversion on the way can name another file. The person sees it through
// name() alone.
class FilePath
{
public:
    FilePath() = default;

    // The bytes as the system gave them (argv, a folder entry, a file that
    // records a path).
    static FilePath fromBytes(QByteArrayView bytes);
    // A name as the program's texts carry it: stray bytes as Utf8::fileName
    // keeps them, so the very same bytes come back.
    static FilePath fromName(QStringView name);

    const QByteArray &bytes() const { return m_bytes; }
    const char *c_str() const { return m_bytes.constData(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    bool isAbsolute() const { return m_bytes.startsWith('/'); }

    // The path as text, to show or to keep in a text; fromName() gives the
    // bytes back.
    QString name() const;
    // The last part, the file's own name, as text.
    QString fileName() const;

    // The last part's bytes, and the folder it is in ("." for a bare name).
    QByteArray baseBytes() const;
    FilePath folder() const;
    // A name inside this folder.
    FilePath operator/(QByteArrayView child) const;

    bool operator==(const FilePath &) const = default;

private:
    explicit FilePath(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    QByteArray m_bytes;
};

inline size_t qHash(const FilePath &path, size_t seed = 0) noexcept
{
    return qHash(path.bytes(), seed);
}
