#pragma once

#include "platform/services.h"

#include <QDialog>
#include <array>

// The About box: the version, the registered user's name, and what the
// machine reports of its memory, display and volumes.

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    frmAbout(QWidget *owner, const Services &services);

    // The icon's double-click: registers a name while none is.
    void registerName();
    // "ｼｽﾃﾑ情報(&S)...".
    void StartSysInfo();
    bool nameShown() const;

    std::array<QLabel *, 4> Label1{};
    QWidget *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QListWidget *List1 = nullptr;
    QPlainTextEdit *Text2 = nullptr;
    QLabel *Label2 = nullptr;

    // Esc and closing the window end the box as OK does.
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void showName(const QString &stripText);
    void chooseVolume(int row);
    void closeWithOk();

    Services m_services;
    QList<QString> m_mountPoints;
    QString m_strip;  // the name strip's text: the prefix alone until a name is shown
};
