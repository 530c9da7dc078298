#include "tools/sagresdemo/GeracaoDemo.h"

#include "sagres_files/run/TiposArquivo.h"
#include "tools/gerasagres/ExecucaoGeracao.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace sagresdemo {

namespace {

/// The demo's managing units and the entity each belongs to.
const std::pair<QString, QString> unidadesDemo[] = {{u"201045"_s, u"1"_s}, {u"201046"_s, u"2"_s}};
constexpr int exercicioDemo = 2019;
constexpr int mesesDemo = 4;

} // namespace

std::vector<EnvioDemo> GeraEnvios(const QString &ini, const QString &pasta)
{
    std::vector<EnvioDemo> envios;
    for (int mes = 1; mes <= mesesDemo; ++mes)
        for (const auto &[unidade, empresa] : unidadesDemo) {
            const QString saida = QDir(pasta).filePath(u"%1-%2/"_s.arg(unidade).arg(mes, 2, 10, QChar(u'0')));
            if (!QDir().mkpath(saida))
                throw std::runtime_error(("não foi possível criar " + saida).toStdString());
            gerasagres::Executa(gerasagres::PedidoGeracao::dosArgumentos(
                {u"--ini"_s, ini, u"--mes"_s, QString::number(mes), u"--unidade"_s, unidade, u"--empresa"_s, empresa,
                 u"--saida"_s, saida}));
            // Files without rows are left empty and go too (a month without
            // movement); a file with rejected rows was not left.
            EnvioDemo envio{unidade, exercicioDemo, mes, saida, {}};
            const QString prefixo = saida + unidade + u"%1%2"_s.arg(mes, 2, 10, QChar(u'0')).arg(exercicioDemo);
            for (const TipoArquivo &tipo : TiposArquivo())
                if (QFile::exists(prefixo + tipo.nomeBase))
                    envio.arquivos << prefixo + tipo.nomeBase;
            envios.push_back(envio);
        }
    return envios;
}

} // namespace sagresdemo
