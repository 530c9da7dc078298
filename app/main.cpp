#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TCE-PB"));
    window.show();
    return app.exec();
}
