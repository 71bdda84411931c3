#pragma once

#include <QString>
#include <QStringList>

// The rules of the editor font dialog that need no window.
namespace FontChoice {

// The sizes offered, in points.
const QStringList &sizes();

// The size entry for the editor's size: its integer part (11.25 gives 11),
// found exactly; -1 when the list has no such size.
int sizeRow(double points);

// The first entry equal to the name, case-sensitive; -1 when none is.
int nameRow(const QString &name, const QStringList &entries);

// The font box: the Windows names the program maps to installed fonts
// first (so the editor's default font is found), then every screen font in
// the order the system reports them; a name already listed is not repeated.
QStringList entries(const QStringList &mappedNames, const QStringList &screenFamilies);

}  // namespace FontChoice
