// The font dialog's lists and where the editor's font stands in them: the
// sizes offered, and the names with the mapped Windows names first.
#include "fontchoice.h"

#include <QSet>

#include <cmath>

namespace FontChoice {

const QStringList &sizes()
{
    static const QStringList list = {
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
        QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("28"),
        QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    return list;
}

int sizeRow(double points)
{
    if (!std::isfinite(points) || points < 0 || points > 1e6)
        return -1;
    return int(sizes().indexOf(QString::number(qint64(std::trunc(points)))));
}

int nameRow(const QString &name, const QStringList &entries)
{
    return int(entries.indexOf(name));
}

QStringList entries(const QStringList &mappedNames, const QStringList &screenFamilies)
{
    QStringList out;
    QSet<QString> listed;
    for (const QStringList *names : {&mappedNames, &screenFamilies})
        for (const QString &name : *names)
            if (!listed.contains(name)) {
                listed.insert(name);
                out << name;
            }
    return out;
}

}  // namespace FontChoice
