// A drag source for the real-window tests, as a file manager or another
// program would offer data: pressing the mouse in its window starts a drag
// of the files named on its command line (their names' bytes percent-encoded
// in a URI list, as GLib's file managers send them, so a name that is not
// UTF-8 goes as it is), or of text with --text. It prints
// how the drop ended ("copy", "move" or "ignore") and stays, as a file
// manager would: the target may still be fetching the data from it.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>

namespace {

class Source : public QLabel
{
public:
    Source(QList<QByteArray> files, QString text) : m_files(std::move(files)), m_text(std::move(text))
    {
        setWindowTitle(QStringLiteral("dragsource"));
        setText(m_text.isNull() ? QStringLiteral("files") : QStringLiteral("text"));
        setAlignment(Qt::AlignCenter);
        resize(200, 100);
        move(10, 10);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *mime = new QMimeData;
        if (m_text.isNull()) {
            QByteArray uriList;
            for (const QByteArray &f : m_files)
                uriList += "file://" + f.toPercentEncoding("/") + "\r\n";
            mime->setData(QStringLiteral("text/uri-list"), uriList);
        } else {
            mime->setText(m_text);
        }
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        const char *name = result == Qt::CopyAction ? "copy" : result == Qt::MoveAction ? "move" : "ignore";
        std::printf("dropped: %s\n", name);
        std::fflush(stdout);
    }

private:
    QList<QByteArray> m_files;
    QString m_text;
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The files by their bytes: QApplication::arguments() would decode them.
    QList<QByteArray> files;
    for (int i = 1; i < argc; ++i)
        files << QByteArray(argv[i]);
    QString text;
    if (argc == 3 && files[0] == "--text") {
        text = QString::fromUtf8(files[1]);
        files.clear();
    }
    Source source(files, text);
    source.show();
    return app.exec();
}
