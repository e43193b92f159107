// The yardstick for start-up: a Qt Core program that makes its application object, prints
// a line and ends, as a command-line tool can do no cheaper with Qt.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::puts("Usage: bare");
    return 0;
}
