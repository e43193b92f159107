#pragma once
// Clips as the entry makes them: the out point is the in point plus the duration.

#include "clips/ltc_clip.h"

#include <QString>

#include <cstdint>

Ltc_clip clipOf(const QString& rate, const QString& tcin, const QString& duration,
    const QString& userBits = QStringLiteral("1A2B3C4D"), const QString& name = {});

// A duration of that many frames at the rate, as a timecode text.
QString durationOf(const QString& rate, int64_t frames);
