/*
 * Records at construction whether a GUI application existed, so each push on Qt's override-cursor
 * stack gets one pop.
 */
#include "vcl/SqlWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vcl {

SqlWaitCursor::SqlWaitCursor() : set_(qGuiApp != nullptr)
{
    if (set_)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

SqlWaitCursor::~SqlWaitCursor()
{
    if (set_)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace vcl
