#pragma once

#include <QString>

// Where the program keeps BRVN.ini and UserName.ini: its own folder when it
// runs from one it owns (a build tree, a copied portable folder), otherwise,
// for an installed program or a folder it cannot write, the per-user
// configuration folder. Its help lies beside it the same way, or under
// share/ when it is installed.
namespace ProgramFolder {

QString programDir();  // the folder of the executable, not the current folder

// The decision itself, for a given executable folder. A program whose folder
// sits in an installed layout (bin/ beside share/brvn/) counts as installed
// wherever the prefix is.
bool keepsFilesBeside(const QString &exeDir);

QString dataDir();

// The contents page of the help: beside the program in a build tree or a
// portable folder, under share/ when installed (bin/../share/brvn/help).
QString helpFile();
QString helpFileFor(const QString &exeDir);

}  // namespace ProgramFolder
