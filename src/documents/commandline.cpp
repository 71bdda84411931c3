#include "commandline.h"

namespace CommandLine {

namespace {
const QString Separator = QStringLiteral(" / ");
const QString Extension = QStringLiteral("exs");
}  // namespace

QString join(const QStringList &arguments)
{
    return arguments.join(QLatin1Char(' '));
}

QStringList split(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(Separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString testedExtension(const QString &path)
{
    return path.right(Extension.size());
}

bool hasShortcutExtension(const QString &path)
{
    return testedExtension(path) == Extension;
}

}  // namespace CommandLine
