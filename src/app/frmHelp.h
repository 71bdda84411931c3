#pragma once

#include <QMainWindow>
#include <QUrl>

// The program's help: the HTML pages shipped with the program, shown inside
// the program so that F1 works on a machine without a web browser. One
// window for the whole run; showing it again brings it to the front. It
// opens centred on the main window and closes with Esc.

class QAction;
class QTextBrowser;

class frmHelp : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);

    // Shows the contents page of the help whose contents page is given.
    void showContents(const QString &contentsFile);

    QTextBrowser *browser() const { return m_browser; }

private:
    void centreOnOwner();

    QTextBrowser *m_browser = nullptr;
    QAction *m_home = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
};
