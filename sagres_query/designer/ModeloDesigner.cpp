/*
 * Keeps the report definition under edit, the selected element and two histories of full
 * snapshots. Bands are reached by index through ordem, which rebuilds the page-ordered list on
 * every call, so an index means a different band once groups change. Every edit calls registra
 * before touching anything: it pushes a copy of the definition and selection onto the undo history
 * and clears redo. Each edit ends with avisa, which calls mudou. volta serves both undo and redo
 * by exchanging the current state with the top of one history.
 */
#include "sagres_query/designer/ModeloDesigner.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double encaixa(double valor)
{
    // Rounds to the nearest multiple of the grid, half away from zero: with a grid of 1, 12.4
    // gives 12 and 12.5 gives 13.
    return std::round(valor / ModeloDesigner::grade) * ModeloDesigner::grade;
}

/// The bands of a definition in page order, with their names for the canvas.
template <typename D, typename B>
std::vector<std::pair<QString, B *>> ordem(D &d)
{
    std::vector<std::pair<QString, B *>> lista{{u"Cabeçalho da página"_s, &d.pageHeader}, {u"Título"_s, &d.body.title}};
    for (auto &g : d.body.groups)
        lista.push_back({u"Cabeçalho do grupo %1"_s.arg(g.field), &g.header});
    lista.push_back({u"Detalhe"_s, &d.body.detail});
    // Footers are listed in reverse group order, mirroring the headers: for groups A and B the
    // order is header A, header B, detail, footer B, footer A.
    for (auto it = d.body.groups.rbegin(); it != d.body.groups.rend(); ++it)
        lista.push_back({u"Rodapé do grupo %1"_s.arg(it->field), &it->footer});
    lista.push_back({u"Sumário"_s, &d.body.summary});
    lista.push_back({u"Rodapé da página"_s, &d.pageFooter});
    return lista;
}

QString nomeNovo(report::ElementKind tipo, int numero)
{
    // Indexed by the kind's integer value; a kind past the list's end gets an empty prefix, so its
    // name is just the number.
    static const QStringList nomes{u"Texto"_s, u"Campo"_s, u"Sistema"_s, u"Soma"_s, u"Memo"_s,
                                   u"Linha"_s, u"Retangulo"_s, u"Imagem"_s, u"Sub"_s};
    return nomes.value(int(tipo)) + QString::number(numero);
}

} // namespace

ModeloDesigner::ModeloDesigner(report::Definition definicao) : m_definicao(std::move(definicao)) {}

int ModeloDesigner::bandas() const
{
    return int(ordem<const report::Definition, const report::Band>(m_definicao).size());
}

QString ModeloDesigner::nomeBanda(int banda) const
{
    return ordem<const report::Definition, const report::Band>(m_definicao).at(std::size_t(banda)).first;
}

const report::Band &ModeloDesigner::banda(int banda) const
{
    return *ordem<const report::Definition, const report::Band>(m_definicao).at(std::size_t(banda)).second;
}

report::Band &ModeloDesigner::bandaMutavel(int banda)
{
    return *ordem<report::Definition, report::Band>(m_definicao).at(std::size_t(banda)).second;
}

int ModeloDesigner::bandaDetalhe() const
{
    // Page header is 0 and title is 1, then one header per group, so with two groups the detail
    // band is 4.
    return 2 + int(m_definicao.body.groups.size());
}

void ModeloDesigner::seleciona(Selecao selecao)
{
    m_selecao = selecao;
    avisa();
}

const report::Element *ModeloDesigner::selecionado() const
{
    // The band index is checked first because banda() uses at(), which would throw on an
    // out-of-range index.
    if (m_selecao.banda < 0 || m_selecao.banda >= bandas())
        return nullptr;
    const auto &elementos = banda(m_selecao.banda).elements;
    return m_selecao.elemento >= 0 && m_selecao.elemento < int(elementos.size())
               ? &elementos[std::size_t(m_selecao.elemento)]
               : nullptr;
}

report::Element *ModeloDesigner::elementoMutavel()
{
    // The pointer refers into m_definicao, which this non-const method is allowed to change.
    return const_cast<report::Element *>(selecionado());
}

void ModeloDesigner::registra()
{
    m_desfazer.emplace_back(m_definicao, m_selecao);
    m_refazer.clear();
}

void ModeloDesigner::avisa()
{
    if (mudou)
        mudou();
}

void ModeloDesigner::adiciona(int banda, report::ElementKind tipo, QPointF onde, const QString &campo)
{
    registra();
    report::Band &alvo = bandaMutavel(banda);
    report::Element e;
    e.kind = tipo;
    // Numbered from the band's element count plus one: the third element added to an empty band as
    // a field is "Campo3"; after a removal, a number can repeat.
    e.name = nomeNovo(tipo, int(alvo.elements.size()) + 1);
    e.x = encaixa(onde.x());
    e.y = encaixa(onde.y());
    e.width = tipo == report::ElementKind::Line ? 50 : 30;
    e.height = tipo == report::ElementKind::Line ? 1 : 5;
    e.text = tipo == report::ElementKind::Label ? u"Texto"_s : QString();
    e.field = campo;
    if (tipo == report::ElementKind::Aggregate)
        e.scope = report::AggregateScope::Report;
    // The band grows to hold the new element's bottom edge; adding never shrinks it.
    alvo.height = std::max(alvo.height, e.y + e.height);
    alvo.elements.push_back(std::move(e));
    m_selecao = {banda, int(alvo.elements.size()) - 1};
    avisa();
}

void ModeloDesigner::altera(const std::function<void(report::Element &)> &muda)
{
    if (!selecionado())
        return;
    registra();
    muda(*elementoMutavel());
    avisa();
}

void ModeloDesigner::move(double dx, double dy)
{
    altera([dx, dy](report::Element &e) {
        // The new position is snapped first and then clamped at 0, so an element cannot leave the
        // band's top or left edge.
        e.x = std::max(0.0, encaixa(e.x + dx));
        e.y = std::max(0.0, encaixa(e.y + dy));
    });
}

void ModeloDesigner::redimensiona(double dLargura, double dAltura)
{
    altera([dLargura, dAltura](report::Element &e) {
        // Each side stays at least one grid step.
        e.width = std::max(grade, encaixa(e.width + dLargura));
        e.height = std::max(grade, encaixa(e.height + dAltura));
    });
}

void ModeloDesigner::alturaBanda(int banda, double altura)
{
    registra();
    bandaMutavel(banda).height = std::max(0.0, encaixa(altura));
    avisa();
}

void ModeloDesigner::remove()
{
    if (!selecionado())
        return;
    registra();
    auto &elementos = bandaMutavel(m_selecao.banda).elements;
    elementos.erase(elementos.begin() + m_selecao.elemento);
    // The band stays selected, so a following cola still pastes into it.
    m_selecao.elemento = -1;
    avisa();
}

void ModeloDesigner::alteraPagina(const report::PageSetup &pagina)
{
    registra();
    m_definicao.page = pagina;
    avisa();
}

void ModeloDesigner::copia()
{
    if (const report::Element *e = selecionado())
        m_copiado = *e;
}

void ModeloDesigner::cola()
{
    // Needs a copied element and a selected band; no element in that band needs to be selected.
    if (!m_copiado || m_selecao.banda < 0)
        return;
    registra();
    report::Element e = *m_copiado;
    auto &elementos = bandaMutavel(m_selecao.banda).elements;
    e.name = nomeNovo(e.kind, int(elementos.size()) + 1);
    // Shifted two grid steps right and down, so the copy does not sit exactly over the original.
    e.x += grade * 2;
    e.y += grade * 2;
    elementos.push_back(std::move(e));
    m_selecao.elemento = int(elementos.size()) - 1;
    avisa();
}

void ModeloDesigner::volta(Historico &de, Historico &para)
{
    if (de.empty())
        return;
    // The current state moves onto the other history before the saved one is restored, so an undo
    // followed by a redo returns to the same definition and selection.
    para.emplace_back(std::move(m_definicao), m_selecao);
    std::tie(m_definicao, m_selecao) = std::move(de.back());
    de.pop_back();
    avisa();
}

void ModeloDesigner::desfaz()
{
    volta(m_desfazer, m_refazer);
}

void ModeloDesigner::refaz()
{
    volta(m_refazer, m_desfazer);
}
