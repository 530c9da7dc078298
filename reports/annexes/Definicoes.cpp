/*
 * Loads report layouts from the program's resources and merges a shared header's page band above a
 * layout's own page band.
 */
#include "reports/annexes/Definicoes.h"

#include "platform/report/DefinitionJson.h"

report::Definition CarregaDefinicao(const QString &nome)
{
    return report::DefinitionJson::loadFile(QStringLiteral(":/relatorios/%1.json").arg(nome));
}

report::Definition DefinicaoComCabecalho(const QString &nome, const QString &cabecalho)
{
    report::Definition definicao = CarregaDefinicao(nome);
    report::Band topo = CarregaDefinicao(cabecalho).pageHeader;
    // Each element is copied so that its y can be shifted by the header's height; a header 40 high
    // moves an element at y 5 to y 45.
    for (report::Element elemento : definicao.pageHeader.elements) {
        elemento.y += topo.height;
        topo.elements.push_back(std::move(elemento));
    }
    topo.height += definicao.pageHeader.height;
    definicao.pageHeader = std::move(topo);
    return definicao;
}
