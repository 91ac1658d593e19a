// The floor of a Qt Widgets program: one empty window, nothing else. The
// programs' start to their first window is measured against this one's.

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(640, 480);
    window.show();
    return application.exec();
}
