#pragma once

#include <QString>
#include <optional>

/// The four message boxes of the error translators; each has its own title
/// and icon (see MostraMensagemErro).
enum class CaixaErro {
    Informacao, ///< "Atenção", information icon
    Aviso,      ///< "Atenção", warning icon
    Estrutura,  ///< "ERRO DE ESTRUTURA", information icon
    Erro        ///< "Erro", error icon, no owner window
};

/// One message an error translator shows. `reconecta` asks the caller to
/// reopen the shared connection after the box (a lost connection).
struct MensagemErro {
    CaixaErro caixa = CaixaErro::Informacao;
    QString texto;
    bool reconecta = false;
};

/// The kinds of exception the application-wide handler tells apart, tested
/// in this order: the Firebird error class with its error code, the dataset
/// layer's errors, the text-to-number or text-to-date conversion errors, and
/// everything else (the database driver's errors among them).
enum class ClasseErro { InterBase, BancoDados, Conversao, Outra };

/// Translates an exception's class, message and (for InterBase) Firebird error
/// code into the message the application-wide handler shows; nothing when the
/// handler shows nothing for it (an unlisted Firebird code, an empty message).
std::optional<MensagemErro> TraduzExcecao(ClasseErro classe, const QString &mensagem, long codigoFirebird = 0);

/// Shows one translated message through the modal interaction seam.
void MostraMensagemErro(const MensagemErro &mensagem);
