#include "sagres_files/writers/CamposDigitos.h"

#include "core/helpers/Formatadores.h"
#include "sagres_files/skeleton/LinhaConsulta.h"

CampoRegistro CampoDigitos(int largura, const QString &coluna)
{
    return {largura, [largura, coluna](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                return ZerosEsquerda(ApenasDigitos(l.texto(coluna)), largura);
            }};
}

bool DigitosCabem(const QString &texto, int largura)
{
    return ApenasDigitos(texto).size() <= largura;
}

VerificacaoLinha VerificaDigitosCabem(const QString &coluna, int largura, VerificacaoLinha::Chave id,
                                      const QString &erro, const QString &solucao)
{
    return {[coluna, largura](const LinhaConsulta &l, TDM_GeraArquivoTXT &) {
                return !DigitosCabem(l.texto(coluna), largura);
            },
            std::move(id), erro, solucao};
}
