#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// UserName.ini: one line, the name strip's whole text ("登録者名：" and the
// name) in double quotes, CR LF, in code page 932.
namespace UserName {

inline const QString FileName = QStringLiteral("UserName.ini");
inline const QString StripPrefix = QStringLiteral("登録者名：");

// The strip text: the file's first quoted field, whatever it holds; none
// for a file without one and for the prefix alone (no name registered).
std::optional<QString> parse(const QByteArray &bytes);
QByteArray serialize(const QString &stripText);

// Why a typed name cannot be stored as it is, or empty when it can: a double
// quote would end the quoted field, and a character outside the code page
// would come back changed.
QString refusal(const QString &name);

}  // namespace UserName
