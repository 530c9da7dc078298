#include "tools/gerasagres/PedidoGeracao.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace gerasagres {

namespace {

QString valor(const QStringList &argumentos, qsizetype &i)
{
    if (i + 1 >= argumentos.size())
        throw ErroUso(("missing value after " + argumentos[i]).toStdString());
    return argumentos[++i];
}

int numero(const QString &texto, int minimo, int maximo, const QString &opcao)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n < minimo || n > maximo)
        throw ErroUso(QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"")
                          .arg(opcao).arg(minimo).arg(maximo).arg(texto).toStdString());
    return n;
}

} // namespace

PedidoGeracao PedidoGeracao::dosArgumentos(const QStringList &argumentos)
{
    PedidoGeracao p;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &opcao = argumentos[i];
        if (opcao == u"--ini"_s)
            p.ini = valor(argumentos, i);
        else if (opcao == u"--mes"_s)
            p.mes = numero(valor(argumentos, i), 1, 12, opcao);
        else if (opcao == u"--orcamento"_s)
            p.mes = 0;
        else if (opcao == u"--dia"_s)
            p.dia = valor(argumentos, i);
        else if (opcao == u"--unidade"_s)
            p.unidade = valor(argumentos, i);
        else if (opcao == u"--empresa"_s)
            p.empresa = valor(argumentos, i);
        else if (opcao == u"--saida"_s)
            p.saida = valor(argumentos, i);
        else if (opcao == u"--consolidado"_s)
            p.consolidado = true;
        else if (opcao == u"--captura"_s)
            p.captura = valor(argumentos, i);
        else if (opcao == u"--captura-arquivo"_s)
            p.capturaArquivo = numero(valor(argumentos, i), 1, 43, opcao);
        else if (opcao == u"--arquivos"_s)
            for (const QString &caixa : valor(argumentos, i).split(u',', Qt::SkipEmptyParts))
                p.arquivos.push_back(numero(caixa.trimmed(), 1, 43, opcao));
        else
            throw ErroUso(("unknown argument " + opcao).toStdString());
    }
    if (p.ini.isEmpty() || p.saida.isEmpty() || p.unidade.isEmpty() || p.empresa.isEmpty())
        throw ErroUso("--ini, --unidade, --empresa and --saida are required");
    if ((p.mes >= 0) == !p.dia.isEmpty())
        throw ErroUso("give one period: --mes N, --orcamento or --dia dd/mm/yyyy");
    if (!p.dia.isEmpty() && !QDate::fromString(p.dia, u"dd/MM/yyyy"_s).isValid())
        throw ErroUso(("--dia takes dd/mm/yyyy, not " + p.dia).toStdString());
    return p;
}

QString uso()
{
    return u"usage: gerasagres --ini <KOVA.INI> (--mes N | --orcamento | --dia dd/mm/yyyy)\n"
           u"                  --unidade <managing unit> --empresa <entity> --saida <folder>\n"
           u"                  [--arquivos 1,2,...] [--consolidado] [--captura <png> [--captura-arquivo N]]\n"
           u"Runs the generation as the screen runs it and prints, per file, its rows, time and state,\n"
           u"then the rejected rows. --arquivos takes the screen's box numbers (01 to 43); without it\n"
           u"the period's own boxes are ticked. --captura runs the real screen instead (a display is\n"
           u"needed: xvfb-run will do) and saves a picture of it as file N (3) starts.\n"
           u"Exit codes: 0 files written (or no rows to export), 1 the run ended with a database or file\n"
           u"error, 2 bad command line, 3 the run was refused by a check (output folder, managing unit,\n"
           u"court table...), 4 cancelled, 5 rows rejected or files not generated, 6 the installation\n"
           u"could not be opened (KOVA.INI, databases), 7 stopped by SIGTERM or SIGINT."_s;
}

} // namespace gerasagres
