/*
 * Answers conta-corrente lookups from a catalogue of states. sistema builds the states once, and
 * estado picks one by exact code or falls back to the default. consulta then takes that state's
 * first matching row, the part with the requested name, and that part's first variant whose
 * exercises include the given one. AnoDaChamada converts the exercise to an integer lazily; the
 * state's LeituraAno decides whether that happens at once, on choosing the row, or only when a
 * range is tested, which decides where a non-numeric exercise throws.
 */
#include "pcasp/CatalogoContaCorrente.h"

#include "pcasp/catalogo/ContaCorrenteEstados.h"
#include "pcasp/catalogo/TabelaContaCorrente.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace {

/// The exercise as an integer, converted once per call and only when a rule
/// needs it.
class AnoDaChamada {
public:
    // Holds a reference to the caller's text, so it must not outlive that QString. consulta builds
    // it on its own parameter.
    explicit AnoDaChamada(const QString &exercicio) : m_exercicio(exercicio) {}

    int valor()
    {
        // The conversion runs once per call. If it throws, m_lido stays false and the exception
        // leaves consulta.
        if (!m_lido) {
            m_ano = text::toInteger(m_exercicio);
            m_lido = true;
        }
        return m_ano;
    }
    const QString &texto() const { return m_exercicio; }

private:
    const QString &m_exercicio;
    int m_ano = 0;
    bool m_lido = false;
};

bool vale(const VigenciaAno &vigencia, AnoDaChamada &ano)
{
    switch (vigencia.forma) {
    case VigenciaAno::Forma::TodosOsAnos:
        return true;
    case VigenciaAno::Forma::Faixa:
        // Both ends are inclusive: with de 2019 and ate 2022, "2022" holds and "2023" does not.
        // anosAte and anosDesde leave the open end at INT_MIN or INT_MAX.
        return ano.valor() >= vigencia.de && ano.valor() <= vigencia.ate;
    case VigenciaAno::Forma::ExercicioIgual:
        // The text forms compare the exercise text exactly and do no conversion, so these cases
        // cannot throw.
        return ano.texto() == vigencia.exercicio;
    case VigenciaAno::Forma::ExercicioDiferente:
        return ano.texto() != vigencia.exercicio;
    }
    return false;
}

bool leAno(const ParteContaCorrente &parte)
{
    return std::any_of(parte.variantes.begin(), parte.variantes.end(),
                       [](const VarianteContaCorrente &v) { return v.vigencia.lerAno(); });
}

bool leAno(const LinhaContaCorrente &linha)
{
    return std::any_of(linha.partes.begin(), linha.partes.end(),
                       [](const ParteContaCorrente &p) { return leAno(p); });
}

// Only a text holding the marker changes, with every occurrence replaced. A key list, or a text
// without the marker, comes back unchanged. An empty filtroFonte just removes the marker.
ValorContaCorrente comFiltroFonte(const ValorContaCorrente &valor, const QString &filtroFonte)
{
    if (const auto *texto = std::get_if<QString>(&valor); texto && texto->contains(MarcadorFiltroFonte))
        return QString(*texto).replace(MarcadorFiltroFonte, filtroFonte);
    return valor;
}

} // namespace

CatalogoContaCorrente::CatalogoContaCorrente(std::vector<EstadoContaCorrente> estados, EstadoContaCorrente padrao)
    : m_estados(std::move(estados)), m_padrao(std::move(padrao))
{
}

const CatalogoContaCorrente &CatalogoContaCorrente::sistema()
{
    // In the order the states are tried; each is matched by its exact code.
    static const CatalogoContaCorrente catalogo(
        {ContaCorrenteAM(), ContaCorrenteMG(), ContaCorrenteRO(), ContaCorrenteMT(), ContaCorrentePA(),
         ContaCorrentePB(), ContaCorrenteAC(), ContaCorrentePI(), ContaCorrentePE(), ContaCorrenteRR(),
         ContaCorrenteSP(), ContaCorrenteBA(), ContaCorrentePR()},
        ContaCorrentePadrao());
    return catalogo;
}

const EstadoContaCorrente &CatalogoContaCorrente::estado(const QString &ufPlano) const
{
    // Lookup is by exact code in list order. For example, "GO" is absent from the system list, so
    // it gets the default state's rows.
    const auto achado = std::find_if(m_estados.begin(), m_estados.end(),
                                     [&](const EstadoContaCorrente &e) { return e.uf == ufPlano; });
    return achado != m_estados.end() ? *achado : m_padrao;
}

std::optional<ValorContaCorrente> CatalogoContaCorrente::consulta(const QString &ufPlano, int tipo,
                                                                  const QString &parte,
                                                                  const QString &exercicio,
                                                                  const QString &filtroFonte) const
{
    const EstadoContaCorrente &doEstado = estado(ufPlano);
    AnoDaChamada ano(exercicio);
    // NaChamada converts before any row is looked at, so a non-numeric exercise throws even for a
    // type this state does not answer.
    if (doEstado.leitura == LeituraAno::NaChamada)
        ano.valor();

    // The first row whose type matches, or that has no type, wins. A typeless row therefore
    // answers every type that no earlier row claims.
    const auto linha = std::find_if(doEstado.linhas.begin(), doEstado.linhas.end(), [&](const LinhaContaCorrente &l) {
        return !l.tipo || *l.tipo == tipo;
    });
    if (linha == doEstado.linhas.end())
        return std::nullopt;
    // NaLinha converts only when the chosen row has some range variant, and does so before the
    // part name is checked.
    if (doEstado.leitura == LeituraAno::NaLinha && leAno(*linha))
        ano.valor();

    const auto achada = std::find_if(linha->partes.begin(), linha->partes.end(),
                                     [&](const ParteContaCorrente &p) { return p.nome == parte; });
    if (achada == linha->partes.end())
        return std::nullopt;
    // Variants are tried in order. Under NaParte the conversion happens only if a range variant is
    // reached before one that matches.
    for (const VarianteContaCorrente &variante : achada->variantes) {
        if (vale(variante.vigencia, ano))
            return comFiltroFonte(variante.valor, filtroFonte);
    }
    return std::nullopt;
}

QString ExpressaoCodigo(const std::optional<ValorContaCorrente> &valor)
{
    const QString *texto = valor ? std::get_if<QString>(&*valor) : nullptr;
    // Only a non-blank text with a single item per itensSelecao passes through. A QStringList
    // answer, no answer, a blank text or several items all give the literal NULL.
    if (!texto || texto->trimmed().isEmpty() || itensSelecao(*texto).size() > 1)
        return QStringLiteral("NULL");
    return *texto;
}
