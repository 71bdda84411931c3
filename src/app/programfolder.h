#pragma once

#include <QString>

// Where the program keeps BRVN.ini and UserName.ini: its own folder when it
// runs from one it owns (a build tree, a copied portable folder), otherwise,
// for an installed program or a folder it cannot write, the per-user
// configuration folder.
namespace ProgramFolder {

QString programDir();  // the folder of the executable, not the current folder

// The decision itself, for a given executable folder.
bool keepsFilesBeside(const QString &exeDir);

QString dataDir();

}  // namespace ProgramFolder
