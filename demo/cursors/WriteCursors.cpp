// Writes the program's hand pointer files into the folder given as the argument.

#include "shell/HandPictures.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    return tallowby::WriteHandCursorFiles(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
