#pragma once

#include "platform/report/Document.h"
#include "platform/report/FontFace.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <variant>
#include <vector>

namespace testsupport {

/// Every text line of a laid-out document that its box cuts: wider, at its
/// font, than the box it is printed in (preview, print and PDF clip it to the
/// box). One description per text and box width, on the first page where
/// it is cut: page, text, its width and the box's.
inline QStringList TextosCortados(const report::Document &documento)
{
    QStringList cortados;
    QSet<QPair<QString, double>> vistos;
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina)
        for (const report::Item &item : documento.pages[std::size_t(pagina)].items) {
            const auto *texto = std::get_if<report::TextItem>(&item);
            if (!texto)
                continue;
            const report::Font &fonte = documento.fonts[std::size_t(texto->font)];
            const report::FontFace &face = report::FontFace::of(fonte);
            const double largura = face.toMm(face.textWidth(texto->text), fonte.size);
            if (largura > texto->box.width() + 0.01 && !vistos.contains({texto->text, texto->box.width()})) {
                vistos.insert({texto->text, texto->box.width()});
                cortados << QStringLiteral("%1, página %2: \"%3\" mede %4 mm numa caixa de %5 mm")
                                .arg(documento.title)
                                .arg(pagina + 1)
                                .arg(texto->text)
                                .arg(largura, 0, 'f', 1)
                                .arg(texto->box.width(), 0, 'f', 1);
            }
        }
    return cortados;
}

/// Every text of a laid-out document that runs into the next text on its
/// line: the two printed with less than `folgaMm` between their inks (a
/// caption and its value read as one word, "Combustível:Flex"); blanks at a
/// text's ends print no ink. One description per pair of texts, on the first
/// page where they touch.
inline QStringList TextosColados(const report::Document &documento, double folgaMm = 0.5)
{
    struct Tinta {
        double inicio, fim;
        QString texto;
    };
    QStringList colados;
    QSet<QPair<QString, QString>> vistos;
    for (int pagina = 0; pagina < documento.pageCount(); ++pagina) {
        std::map<long, std::vector<Tinta>> linhas; // by the line's top, in hundredths of a millimetre
        for (const report::Item &item : documento.pages[std::size_t(pagina)].items) {
            const auto *texto = std::get_if<report::TextItem>(&item);
            if (!texto || texto->text.trimmed().isEmpty())
                continue;
            const report::Font &fonte = documento.fonts[std::size_t(texto->font)];
            const report::FontFace &face = report::FontFace::of(fonte);
            const auto medida = [&](const QString &t) { return face.toMm(face.textWidth(t), fonte.size); };
            const QString &t = texto->text;
            qsizetype antesDaTinta = 0;
            while (antesDaTinta < t.size() && t[antesDaTinta].isSpace())
                ++antesDaTinta;
            const double largura = std::min(medida(t), texto->box.width());
            const QRectF &caixa = texto->box;
            const double inicio = texto->align == report::HAlign::Left    ? caixa.left()
                                  : texto->align == report::HAlign::Right ? caixa.right() - largura
                                                                          : caixa.center().x() - largura / 2;
            const double tinta = inicio + medida(t.left(antesDaTinta));
            linhas[std::lround(caixa.top() * 100)].push_back(
                {tinta, std::min(tinta + medida(t.trimmed()), caixa.right()), t});
        }
        for (auto &[topo, tintas] : linhas) {
            std::sort(tintas.begin(), tintas.end(), [](const Tinta &a, const Tinta &b) { return a.inicio < b.inicio; });
            for (std::size_t i = 1; i < tintas.size(); ++i) {
                const Tinta &antes = tintas[i - 1];
                const Tinta &depois = tintas[i];
                if (depois.inicio - antes.fim < folgaMm && !vistos.contains({antes.texto, depois.texto})) {
                    vistos.insert({antes.texto, depois.texto});
                    colados << QStringLiteral("%1, página %2: \"%3\" a %4 mm de \"%5\"")
                                   .arg(documento.title)
                                   .arg(pagina + 1)
                                   .arg(antes.texto)
                                   .arg(depois.inicio - antes.fim, 0, 'f', 1)
                                   .arg(depois.texto);
                }
            }
        }
    }
    return colados;
}

} // namespace testsupport
