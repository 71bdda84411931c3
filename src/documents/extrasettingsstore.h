#pragma once

#include "documents/extrasettings.h"

#include <QObject>
#include <QString>

// The one keeper of BRVNExtra.ini while the program runs: it reads the file
// once, holds the choices for the main window and the statement aids to
// ask, and is the file's only writer. A change puts the one choice into the
// file as the disk holds it then, so the other choices (another run may
// have changed them meanwhile) and the lines of names this version does not
// know stay as they are.
class ExtraSettingsStore : public QObject
{
    Q_OBJECT
public:
    // folder: where the settings files are kept.
    explicit ExtraSettingsStore(QString folder, QObject *parent = nullptr);

    const ExtraSettings &settings() const { return m_settings; }

    // Sets one choice (a member of ExtraSettings) and keeps it in the file;
    // nothing is written when it holds that value already. A file that
    // cannot be written is warned of on stderr and the choice holds for
    // this run all the same; false then.
    bool set(bool ExtraSettings::*choice, bool on);

signals:
    // A choice has changed; settings() has the new value.
    void changed();

private:
    QString m_folder;
    ExtraSettings m_settings;
};
