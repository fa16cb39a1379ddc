#pragma once

#include "rtl/Exception.h"

#include <QString>

#include <functional>

// The message an action fails with, or "no error": the tests compare it with the exact text a
// user would see.
inline QString failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rtl::Exception& e) {
        return e.message();
    }
    return QStringLiteral("no error");
}
