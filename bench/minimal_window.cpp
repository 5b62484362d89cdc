// The floor of a start: the least a Qt Widgets program takes to put a window on the display, a main window
// with one menu and a label in the Fusion style. bench/start_and_memory.sh times it beside the program, so
// the program's start figures can be read against what the toolkit itself needs on the same machine.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Log"))->addAction(QStringLiteral("Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("QX0001AB  59  001  KN34AA")));
    window.resize(900, 600);
    window.show();
    return app.exec();
}
