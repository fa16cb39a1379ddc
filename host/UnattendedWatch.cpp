#include "host/UnattendedWatch.h"

#include "contract/NomesDoPlugin.h"
#include "host/Console.h"
#include "host/UiAutomation.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace host {

UnattendedWatch::UnattendedWatch(std::function<bool(QWidget*)> expected) : expected_(std::move(expected))
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &UnattendedWatch::look);
    timer_.start();
}

void UnattendedWatch::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (expected_ && expected_(modal))
        return;
    if (modal->objectName() == nomes::F_Erro) {
        QWidget* memo = control<QWidget>(modal, nomes::Memo1);
        const QString text = memo ? memo->property("plainText").toString().trimmed() : QString();
        const QString failure = text.isEmpty() ? QStringLiteral("the library reported an error") : text;
        failures_ << failure;
        writeErr(QStringLiteral("[error] %1 -> OK\n").arg(failure));
        modal->close();
        return;
    }
    const QString failure = QStringLiteral("the window %1 (\"%2\") waited for an answer; it was closed unanswered")
                                .arg(modal->objectName(), modal->windowTitle());
    failures_ << failure;
    writeErr(failure + QLatin1Char('\n'));
    modal->close();
}

}  // namespace host
