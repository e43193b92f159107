#pragma once
// Between Qt's text and the standard library's, which the timecode library speaks: UTF-8 both
// ways, the one place the two meet.

#include <QString>

#include <string>
#include <string_view>

inline std::string toStd(const QString& text)
{
    return text.toStdString();
}

inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}
