#pragma once

#include "core/errors/TraducaoErros.h"

#include <QObject>
#include <exception>
#include <functional>

/// The application-wide exception handler: every exception that no screen
/// catches ends in `AppException`, which turns it into one Portuguese message
/// box (or none) and, for a lost connection, reopens the shared connection.
/// One instance, `frmAppException`, owned by the application object.
class TfrmAppException : public QObject {
    Q_OBJECT
public:
    explicit TfrmAppException(QObject *parent = nullptr);

    /// Shows at most one message for `erro`. A failed reconnection is shown in
    /// turn, without trying to reconnect again.
    void AppException(std::exception_ptr erro);

    /// What reopens the shared connection after a lost connection; set by the
    /// database module while it exists (empty: nothing to reconnect).
    static void DefineReconexao(std::function<void()> reconecta);

private:
    void trata(std::exception_ptr erro, bool permiteReconexao);
};

/// The handler, once InstalaTratamentoExcecao has created it; otherwise null.
extern TfrmAppException *frmAppException;

/// Creates `frmAppException` when it does not exist yet and makes it the
/// application's exception handler (see TrataExcecao).
void InstalaTratamentoExcecao();

/// The class, message and Firebird code the translator reads from an exception.
struct ErroClassificado {
    ClasseErro classe = ClasseErro::Outra;
    QString mensagem;
    long codigo = 0;
    /// The silent abort a handler throws to refuse an operation, or a
    /// statement cancelled because a termination signal is ending the program.
    bool silencioso = false;
    /// What the error stopped (ErroComContexto), told before any translation
    /// of it; empty for an error that came alone. The rest describes its cause.
    QString contexto = {};

    /// The message untranslated: the context, then the cause's own text.
    QString textoCompleto() const;
};

/// Tells apart the exceptions the handler knows: the dataset layer's errors,
/// the Firebird layer's (the driver's, so "any other"), conversion errors
/// (text::ConversionError and any std::invalid_argument), and the silent abort.
/// An error told with its context is classified by its cause.
ErroClassificado ClassificaExcecao(std::exception_ptr erro);

/// The message the handler shows for a classified error: the translation of
/// its cause, after its context when it has one; nothing when the handler
/// shows nothing for it.
std::optional<MensagemErro> TraduzClassificado(const ErroClassificado &erro);
