/*
 * Turns a path code into a path. It reads section KOVA of the product INI into ChavesKova, packs
 * those keys with the upper-cased code and both separators into a Contexto, and walks one of two
 * static rule tables: the server table when Servidor is set, the stand-alone one otherwise. The
 * first Regra whose code matches, exactly or as a prefix, builds the path, and criaPasta then
 * creates that path or the rule's `criada` folder as its Criacao asks. The tables are built once
 * and shared by all calls, while the INI is read anew each time.
 */
#include "core/config/CaminhoSistema.h"

#include "core/config/Configuracao.h"
#include "core/config/ErroCriacaoDiretorio.h"
#include "core/helpers/Formatadores.h"
#include "core/helpers/Utilitarios.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Conversion.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace {

// Matched case-insensitively but written back in this spelling, so "c:\kova_8\x" gives
// "c:\KOVA_8".
const QString raizProduto = QStringLiteral("KOVA_8");

// The keys of section KOVA the resolver reads, with their defaults applied.
struct ChavesKova {
    QString ano, servidor, servidorFotos, servidorTabdef, soServidor, caminhoBaseDados, caminhoBaseFotos,
        diretorioServidor, caminhoBaseDadosTabdef, diretorioServidorTabdef, diretorioServidorFotos;

    // Applies the defaults in a fixed order, so later keys may fall back on values already read,
    // never on other defaults.
    static ChavesKova le()
    {
        const ini::IniFile ini(ArquivoIniProduto());
        const auto le = [&ini](const char *chave) { return ini.readString(QStringLiteral("KOVA"), chave); };
        ChavesKova c{le("Ano"), le("Servidor"), le("ServidorFOTOS"), le("ServidorTABDEF"), le("SO_Servidor"),
                     le("Caminho_Base_Dados"), le("Caminho_Base_Fotos"), le("Diretorio_Servidor"),
                     le("Caminho_Base_Dados_TABDEF"), le("Diretorio_Servidor_TABDEF"), le("Diretorio_Servidor_FOTOS")};
        // Blank here means empty after Apara, so a value of only spaces also falls back; the two
        // checks below test plain emptiness and keep spaces.
        if (Apara(c.diretorioServidorTabdef).isEmpty())
            c.diretorioServidorTabdef = c.diretorioServidor;
        if (Apara(c.diretorioServidorFotos).isEmpty())
            c.diretorioServidorFotos = c.diretorioServidor;
        // Example: Caminho_Base_Dados "D:\KOVA_8\Dados\" gives "D:\KOVA_8"; a path without the
        // root is used whole.
        if (c.caminhoBaseDadosTabdef.isEmpty())
            c.caminhoBaseDadosTabdef = RaizProduto(c.caminhoBaseDados);
        if (c.servidorTabdef.isEmpty())
            c.servidorTabdef = c.servidor;
        return c;
    }
};

// What a rule builds from: the keys, the code and the two separators
// (w workstation side, s server side).
struct Contexto {
    // Read once per CaminhoSistema call, with the defaults of ChavesKova::le already applied.
    ChavesKova k;
    QString codigo;
    // The workstation separator, as passed by the caller; `s` is set from SO_Servidor right after
    // construction.
    QString w;
    QString s;

    /// The exercise year moved by `anos`, as text.
    QString ano(int anos = 0) const { return QString::number(text::toInteger(k.ano) + anos); }
    /// The count of years a "DA"/"BA"/"DS"/"BS" code names: its suffix, 1 without one.
    int anos() const { return codigo.size() > 2 ? text::toInteger(codigo.mid(2)) : 1; }
    /// "B2A" .. "B4A": the digit.
    int anosB() const { return codigo[1].digitValue(); }
    // Example: Ano "2023" and anos -2 give "ARQ2021"; a non-numeric Ano throws from
    // text::toInteger.
    QString arq(int anos = 0) const { return QStringLiteral("ARQ") + ano(anos); }
    // A Caminho_Base_Fotos that already names a ".FDB" file is used whole; otherwise it is taken
    // as a folder and the photo database below its FOTOS folder is appended with the server
    // separator. The prefix carries "server:" for connection strings and is empty for local paths.
    QString fotos(const QString &prefixo) const
    {
        if (extensao(k.caminhoBaseFotos) == QLatin1String(".FDB"))
            return prefixo + k.caminhoBaseFotos;
        return prefixo + k.caminhoBaseFotos + QStringLiteral("FOTOS") + s + QStringLiteral("KOVAFOTOS.FDB");
    }
    static QString terminado(const QString &caminho, const QString &sep)
    {
        return caminho.endsWith(sep) ? caminho : caminho + sep;
    }
    // A dot counts only after the last "\\", "/" or ":", so "C:\Dados.v2\FOTOS" has no extension
    // while "C:\X\a.fdb" gives ".FDB"; upper-casing lets fotos compare exactly.
    static QString extensao(const QString &arquivo)
    {
        const QString nome = Apara(arquivo);
        const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
        const qsizetype delimitador = std::max({nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/')),
                                                nome.lastIndexOf(QLatin1Char(':'))});
        return ponto > delimitador ? nome.mid(ponto).toUpper() : QString();
    }
};

enum class Criacao { Nenhuma, TodosNiveis, UmNivel };
using Montagem = QString (*)(const Contexto &);

// One row of a resolution table: the first row whose code matches wins.
struct Regra {
    // Compared with the already upper-cased code, so it must be written in upper case to match.
    QString codigo;
    bool prefixo;      ///< matches every code starting with `codigo`
    Criacao criacao;   ///< whether the folder is created, and how
    Montagem caminho;  ///< the result
    Montagem criada;   ///< the folder to create when it is not the result itself
};

// Workstation paths (D, DF, DA, TD, AP, ...) end with the workstation separator; database codes
// build "server:path" connection strings ending with the server one, except the BK family, which
// has no server part. Prefix rows match any suffix: "DA3" and "DA" both reach the DA row, while
// "D" matches only itself.
const std::vector<Regra> &regrasServidor()
{
    using C = Contexto;
    // Example: "B3A" with Ano 2023 gives Servidor + ":" + Caminho_Base_Dados + "ARQ2020" + the
    // server separator.
    static const Montagem anteriorB = [](const C &c) {
        return c.k.servidor + ":" + c.k.caminhoBaseDados + c.arq(-c.anosB()) + c.s;
    };
    static const std::vector<Regra> regras = {
        {"D", false, Criacao::Nenhuma, [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w; }, nullptr},
        {"DF", false, Criacao::Nenhuma, [](const C &c) { return c.k.diretorioServidorFotos + "FOTOS" + c.w; }, nullptr},
        {"B", false, Criacao::Nenhuma,
         [](const C &c) { return c.k.servidor + ":" + c.k.caminhoBaseDados + c.arq() + c.s; }, nullptr},
        {"BF", false, Criacao::Nenhuma, [](const C &c) { return c.fotos(c.k.servidorFotos + ":"); }, nullptr},
        {"DA", true, Criacao::Nenhuma, [](const C &c) { return c.k.diretorioServidor + c.arq(-c.anos()) + c.w; },
         nullptr},
        {"DS", true, Criacao::Nenhuma, [](const C &c) { return c.k.diretorioServidor + c.arq(c.anos()) + c.w; },
         nullptr},
        {"BA", true, Criacao::Nenhuma,
         [](const C &c) { return c.k.servidor + ":" + c.k.caminhoBaseDados + c.arq(-c.anos()) + c.s; }, nullptr},
        {"BS", true, Criacao::Nenhuma,
         [](const C &c) { return c.k.servidor + ":" + c.k.caminhoBaseDados + c.arq(c.anos()) + c.s; }, nullptr},
        {"B2A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"B3A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"B4A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"TD", false, Criacao::TodosNiveis,
         [](const C &c) { return C::terminado(RaizProduto(c.k.diretorioServidorTabdef), c.w) + "TABDEF" + c.w; },
         nullptr},
        {"TB", false, Criacao::Nenhuma,
         [](const C &c) {
             // The TABDEF base path defaults in ChavesKova::le to the data path's product root,
             // which lacks a trailing separator, hence terminado.
             return c.k.servidorTabdef + ":" + C::terminado(c.k.caminhoBaseDadosTabdef, c.s) + "TABDEF" + c.s;
         },
         nullptr},
        {"BK", false, Criacao::Nenhuma, [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s; }, nullptr},
        {"BKF", false, Criacao::Nenhuma, [](const C &c) { return c.fotos(QString()); }, nullptr},
        {"BKA", false, Criacao::Nenhuma, [](const C &c) { return c.k.caminhoBaseDados + c.arq(-1) + c.s; }, nullptr},
        {"BKT", false, Criacao::Nenhuma,
         [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s + "TEMP" + c.s; }, nullptr},
        {"BKAD", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "BCK" + c.w; }, nullptr},
        {"BKAB", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.w + "BCK" + c.w; },
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "BCK" + c.w; }},
        {"AP", false, Criacao::Nenhuma, [](const C &c) { return c.k.diretorioServidor; }, nullptr},
        {"TPD", false, Criacao::UmNivel,
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "TEMP" + c.w; }, nullptr},
        {"TPB", false, Criacao::UmNivel,
         [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.w + "TEMP" + c.w; },
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "TEMP" + c.w; }},
        {"DE", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "EXPORTA" + c.w; }, nullptr},
        {"DI", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.diretorioServidor + c.arq() + c.w + "IMPORTA" + c.w; }, nullptr},
        {"RTM", false, Criacao::UmNivel, [](const C &c) { return c.k.diretorioServidor + "RTM" + c.w; }, nullptr},
        {"EXE", false, Criacao::Nenhuma,
         [](const C &c) { return C::terminado(RaizProduto(c.k.diretorioServidor), c.w); }, nullptr},
    };
    return regras;
}

// Without a server every code resolves below Caminho_Base_Dados with the server-side separator,
// and data and database codes share the same path. The catch-all "" prefix row matches every code,
// so it must stay last or it would shadow the rows after it.
const std::vector<Regra> &regrasIsolada()
{
    using C = Contexto;
    static const Montagem ano = [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s; };
    static const Montagem anterior = [](const C &c) { return c.k.caminhoBaseDados + c.arq(-c.anos()) + c.s; };
    // Example: "B2A" with Ano 2023 gives Caminho_Base_Dados + "ARQ2021" + the separator.
    static const Montagem anteriorB = [](const C &c) { return c.k.caminhoBaseDados + c.arq(-c.anosB()) + c.s; };
    static const Montagem backup = [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s + "BCK" + c.s; };
    static const Montagem temporaria = [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s + "TEMP" + c.s; };
    static const std::vector<Regra> regras = {
        {"B", false, Criacao::Nenhuma, ano, nullptr},
        {"D", false, Criacao::Nenhuma, ano, nullptr},
        {"BK", false, Criacao::Nenhuma, ano, nullptr},
        {"BA", true, Criacao::Nenhuma, anterior, nullptr},
        {"DA", true, Criacao::Nenhuma, anterior, nullptr},
        {"B2A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"B3A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"B4A", true, Criacao::Nenhuma, anteriorB, nullptr},
        {"AP", false, Criacao::Nenhuma, [](const C &c) { return c.k.caminhoBaseDados; }, nullptr},
        {"BKAD", false, Criacao::TodosNiveis, backup, nullptr},
        {"BKAB", false, Criacao::TodosNiveis, backup, nullptr},
        {"TPB", false, Criacao::UmNivel, temporaria, nullptr},
        {"TPD", false, Criacao::UmNivel, temporaria, nullptr},
        {"DE", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s + "EXPORTA" + c.s; }, nullptr},
        {"DI", false, Criacao::TodosNiveis,
         [](const C &c) { return c.k.caminhoBaseDados + c.arq() + c.s + "IMPORTA" + c.s; }, nullptr},
        {"RTM", false, Criacao::UmNivel, [](const C &c) { return c.k.caminhoBaseDados + "RTM" + c.s; }, nullptr},
        {"EXE", false, Criacao::Nenhuma,
         [](const C &c) { return C::terminado(RaizProduto(c.k.caminhoBaseDados), c.s); }, nullptr},
        // Every other code names the table-definition folder.
        {"", true, Criacao::Nenhuma,
         [](const C &c) { return C::terminado(RaizProduto(c.k.caminhoBaseDados), c.s) + "TABDEF" + c.s; }, nullptr},
    };
    return regras;
}

// An existing folder returns before any creation, so repeated resolutions of the same code do not
// fail.
void criaPasta(const QString &pasta, Criacao criacao)
{
    if (criacao == Criacao::Nenhuma || QFileInfo(pasta).isDir())
        return;
    // A false result from either call, including mkdir under a missing parent, throws with the
    // folder name and aborts the resolution.
    const bool criou = criacao == Criacao::TodosNiveis ? QDir().mkpath(pasta) : QDir().mkdir(pasta);
    if (!criou)
        throw ErroCriacaoDiretorio(pasta);
}

// Only the exact, untrimmed "LINUX" selects "/"; "Linux" or " LINUX" gives "\\".
QString separadorServidor(const QString &soServidor, const QString &separador)
{
    if (Apara(soServidor).isEmpty())
        return separador; // no system named: the server runs the workstation's
    return soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

} // namespace

QString RaizProduto(const QString &caminho)
{
    const qsizetype posicao = caminho.indexOf(raizProduto, 0, Qt::CaseInsensitive);
    return posicao < 0 ? caminho : caminho.left(posicao) + raizProduto;
}

QString CaminhoSistema(const QString &codigo, const QString &separador)
{
    // The server separator starts empty because it depends on SO_Servidor, known only once the
    // keys are read inside the Contexto.
    Contexto contexto{ChavesKova::le(), Maiusculas(codigo), separador, QString()};
    contexto.s = separadorServidor(contexto.k.soServidor, separador);
    // Only a truly empty Servidor selects the stand-alone table; a value of spaces counts as a
    // server.
    const auto &regras = contexto.k.servidor.isEmpty() ? regrasIsolada() : regrasServidor();
    for (const Regra &regra : regras) {
        const bool casa = regra.prefixo ? contexto.codigo.startsWith(regra.codigo) : contexto.codigo == regra.codigo;
        if (!casa)
            continue;
        const QString caminho = regra.caminho(contexto);
        // BKAB and TPB return a path below Caminho_Base_Dados but create the matching folder below
        // Diretorio_Servidor. Creation precedes the return, so a failure throws and no path is
        // given.
        criaPasta(regra.criada ? regra.criada(contexto) : caminho, regra.criacao);
        return caminho;
    }
    // Reached only with the server table, which has no catch-all row.
    return QString();
}
