#pragma once
// The windows place their controls in frames fixed in pixels, made for Arial (on Linux its
// metric twin Liberation Sans). Their fonts are sized in pixels too: a font sized in points
// grows with the screen's point setting and spills out of the frames.

#include <QFont>

inline QFont layoutFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setWeight(QFont::Normal);
    return font;
}
