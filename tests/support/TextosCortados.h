#pragma once

#include "platform/report/Document.h"
#include "platform/report/FontFace.h"

#include <QSet>
#include <QStringList>
#include <variant>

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

} // namespace testsupport
