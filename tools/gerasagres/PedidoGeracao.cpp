/*
 * Turns the runner's command line into a PedidoGeracao and supplies its help text. dosArgumentos
 * walks the arguments once, left to right; each option takes its value through valor, which moves
 * the shared index forward, and numeric values pass through numero, which checks a range. After
 * the loop, the required options and the period are checked together. Every problem is thrown as
 * ErroUso, whose text main prints above uso().
 */
#include "tools/gerasagres/PedidoGeracao.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace gerasagres {

namespace {

// Returns the argument after the option at i and leaves i on it, so the loop's own ++i then steps
// past both. An option given as the last argument, such as {"--ini"}, throws instead of reading
// past the end.
QString valor(const QStringList &argumentos, qsizetype &i)
{
    if (i + 1 >= argumentos.size())
        throw ErroUso((u"falta o valor depois de "_s + argumentos[i]).toStdString());
    return argumentos[++i];
}

// Only whole numbers within [minimo, maximo] pass. For example, "13" given to --mes and "abc" both
// throw, and the message names the option and the text given.
int numero(const QString &texto, int minimo, int maximo, const QString &opcao)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok || n < minimo || n > maximo)
        throw ErroUso(QStringLiteral(u"%1 recebe um número de %2 a %3, não \"%4\"")
                          .arg(opcao).arg(minimo).arg(maximo).arg(texto).toStdString());
    return n;
}

} // namespace

PedidoGeracao PedidoGeracao::dosArgumentos(const QStringList &argumentos)
{
    PedidoGeracao p;
    // Help is checked before any parsing, so "--mes 99 --help" prints the help rather than a range
    // error.
    if (argumentos.contains(u"--help"_s) || argumentos.contains(u"-h"_s)) {
        p.ajuda = true;
        return p;
    }
    // A repeated option keeps its last value, except --arquivos, which appends each time. --mes
    // and --orcamento both write mes, so whichever of the two comes later decides.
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
            throw ErroUso((u"argumento desconhecido: "_s + opcao).toStdString());
    }
    // These are checked only after the loop, so the options may come in any order.
    if (p.ini.isEmpty() || p.saida.isEmpty() || p.unidade.isEmpty() || p.empresa.isEmpty())
        throw ErroUso(u"--ini, --unidade, --empresa e --saida são obrigatórios"_s.toStdString());
    // Exactly one period is needed. mes stays -1 unless --mes or --orcamento set it, so "mes >= 0"
    // and "a non-empty dia" must differ; giving both, or neither, throws.
    if ((p.mes >= 0) == !p.dia.isEmpty())
        throw ErroUso(u"informe um período: --mes N, --orcamento ou --dia dd/mm/aaaa"_s.toStdString());
    // The date must match dd/MM/yyyy and be a real calendar day, so 31/02/2020 is refused.
    if (!p.dia.isEmpty() && !QDate::fromString(p.dia, u"dd/MM/yyyy"_s).isValid())
        throw ErroUso((u"--dia recebe uma data dd/mm/aaaa, não "_s + p.dia).toStdString());
    return p;
}

// Built as one string from adjacent literals. main prints it after every usage error and on its
// own for --help.
QString uso()
{
    return u"uso: gerasagres --ini <KOVA.INI> (--mes N | --orcamento | --dia dd/mm/aaaa)\n"
           u"                 --unidade <unidade gestora> --empresa <entidade> --saida <pasta>\n"
           u"                 [--arquivos 1,2,...] [--consolidado] [--captura <png> [--captura-arquivo N]]\n"
           u"       gerasagres --help (ou -h): mostra este texto\n"
           u"Gera os arquivos como a tela os gera e mostra, por arquivo, as linhas, o tempo e a situação;\n"
           u"depois, as linhas rejeitadas. --arquivos recebe os números das caixas da tela (01 a 43); sem\n"
           u"ele, ficam marcadas as caixas do próprio período. --captura usa a tela de verdade (é preciso\n"
           u"um monitor: xvfb-run serve) e grava uma imagem dela quando começa o arquivo N (3).\n"
           u"Códigos de saída: 0 arquivos gerados (ou nenhuma linha a exportar), 1 a geração terminou com\n"
           u"erro de banco de dados ou de arquivo, 2 linha de comando inválida, 3 a geração foi recusada\n"
           u"por uma verificação (pasta de saída, unidade gestora, tabela do tribunal...), 4 cancelada,\n"
           u"5 linhas rejeitadas ou arquivos não gerados, 6 a instalação não pôde ser aberta (KOVA.INI,\n"
           u"bases de dados), 7 interrompida por SIGTERM ou SIGINT."_s;
}

} // namespace gerasagres
