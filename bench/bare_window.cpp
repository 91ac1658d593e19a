// The floor of a Qt Widgets program: one empty window, nothing else. The
// programs' start to their first window is measured against this one's.
// With --text the window shows one line of text: what the first text of any
// window costs (the font configuration and database) on its own.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(640, 480);
    if (argc > 1 && qstrcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("One line of text"), &window))->move(20, 20);
    window.show();
    return application.exec();
}
