#pragma once

#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Runs action once on the listing as soon as it is open modally (it opens after its creation
// has pumped events, so a single early timer would miss it). Gives up after five seconds.
class QuandoListagemAberta {
public:
    explicit QuandoListagemAberta(std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> action)
        : action_(std::move(action))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            TF_ProcessarContabilizacaoInconsistencia* f = F_ProcessarContabilizacaoInconsistencia;
            if (f && f->isVisible() && f->isModal()) {
                timer_.stop();
                action_(f);
            } else if (++tries_ > 1000) {
                timer_.stop();
            }
        });
        timer_.start();
    }

private:
    std::function<void(TF_ProcessarContabilizacaoInconsistencia*)> action_;
    QTimer timer_;
    int tries_ = 0;
};
