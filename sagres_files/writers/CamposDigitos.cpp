/*
 * Builds numeric fields that keep only digits and names them for the error log. A bank-account
 * column is named by its meaning and corrected in the account register; any other column is named
 * by the column itself.
 */
#include "sagres_files/writers/CamposDigitos.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Only CONTA, AGENCIA and BANCO get a name; any other column gives an empty text, which
// CampoDigitos reads as "not a bank field".
QString nomeBancario(const QString &coluna)
{
    if (coluna == u"CONTA"_s)
        return u"NÚMERO DA CONTA BANCÁRIA"_s;
    if (coluna == u"AGENCIA"_s)
        return u"AGÊNCIA"_s;
    if (coluna == u"BANCO"_s)
        return u"BANCO"_s;
    return QString();
}

} // namespace

CampoRegistro CampoDigitos(int largura, const QString &coluna)
{
    CampoRegistro campo(largura, [largura, coluna](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
        // Non-digits are dropped before padding: "12.345-6" at width 8 gives "123456", padded to
        // "00123456".
        return ZerosEsquerda(ApenasDigitos(l.texto(coluna)), largura);
    });
    if (nomeBancario(coluna).isEmpty())
        return std::move(campo).chamado(coluna);
    return CampoBancario(std::move(campo), coluna);
}

QString SolucaoContaBancaria()
{
    return u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s;
}

CampoRegistro CampoBancario(CampoRegistro campo, const QString &coluna)
{
    return std::move(campo).chamado(nomeBancario(coluna), SolucaoContaBancaria());
}

CampoRegistro CampoCheque(CampoRegistro campo, const QString &solucao)
{
    return std::move(campo).chamado(u"NÚMERO DO CHEQUE"_s, solucao);
}
