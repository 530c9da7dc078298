#include "core/errors/TfrmAppException.h"

#include "core/errors/ErroComContexto.h"
#include "core/errors/SinaisTermino.h"

#include "platform/data/DatabaseError.h"
#include "platform/fb/Exception.h"
#include "platform/text/Conversion.h"

#include <QCoreApplication>
#include <stdexcept>

TfrmAppException *frmAppException = nullptr;

namespace {

std::function<void()> &reconexao()
{
    static std::function<void()> funcao;
    return funcao;
}

} // namespace

TfrmAppException::TfrmAppException(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmAppException"));
}

void TfrmAppException::AppException(std::exception_ptr erro)
{
    trata(erro, true);
}

void TfrmAppException::DefineReconexao(std::function<void()> reconecta)
{
    reconexao() = std::move(reconecta);
}

void TfrmAppException::trata(std::exception_ptr erro, bool permiteReconexao)
{
    const ErroClassificado e = ClassificaExcecao(erro);
    if (e.silencioso)
        return;
    const std::optional<MensagemErro> mensagem = TraduzClassificado(e);
    if (!mensagem)
        return;
    MostraMensagemErro(*mensagem);
    if (!mensagem->reconecta || !permiteReconexao || !reconexao())
        return;
    // A server that is still down would otherwise bring the same box back
    // for ever: the failure to reopen is shown once and the user goes on.
    try {
        reconexao()();
    } catch (...) {
        trata(std::current_exception(), false);
    }
}

void InstalaTratamentoExcecao()
{
    if (frmAppException)
        return;
    frmAppException = new TfrmAppException(QCoreApplication::instance());
    QObject::connect(frmAppException, &QObject::destroyed, [] { frmAppException = nullptr; });
}

namespace {

/// A statement the engine cancelled because SIGTERM or SIGINT is ending the
/// program: its error is the interruption itself, and nobody is left to read
/// a box about it.
bool canceladaPorSinal(const fb::Exception &erro)
{
    return erro.hasCode(isc_cancelled) && TerminoSinalizado();
}

} // namespace

ErroClassificado ClassificaExcecao(std::exception_ptr erro)
{
    // The Firebird layer stands where the original's database driver stood,
    // so its errors are read as "any other exception" and matched by text.
    try {
        std::rethrow_exception(erro);
    } catch (const data::Abort &) {
        return {ClasseErro::Outra, QString(), 0, true};
    } catch (const data::DatabaseError &e) {
        return {ClasseErro::BancoDados, e.message()};
    } catch (const fb::Exception &e) {
        return {ClasseErro::Outra, e.message(), 0, canceladaPorSinal(e)};
    } catch (const ErroComContexto &e) {
        ErroClassificado causa = ClassificaExcecao(e.causaOriginal());
        causa.contexto = causa.contexto.isEmpty() ? e.contexto() : e.contexto() + QStringLiteral(": ") + causa.contexto;
        return causa;
    } catch (const std::invalid_argument &e) {
        return {ClasseErro::Conversao, QString::fromUtf8(e.what())};
    } catch (const std::exception &e) {
        return {ClasseErro::Outra, QString::fromUtf8(e.what())};
    } catch (...) {
        return {ClasseErro::Outra, QStringLiteral("Erro desconhecido")};
    }
}

QString ErroClassificado::textoCompleto() const
{
    return contexto.isEmpty() ? mensagem : contexto + QStringLiteral(": ") + mensagem;
}

std::optional<MensagemErro> TraduzClassificado(const ErroClassificado &erro)
{
    std::optional<MensagemErro> mensagem = TraduzExcecao(erro.classe, erro.mensagem, erro.codigo);
    if (mensagem && !erro.contexto.isEmpty())
        mensagem->texto = erro.contexto + QStringLiteral(":\r") + mensagem->texto;
    return mensagem;
}
