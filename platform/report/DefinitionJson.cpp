/*
 * Converts a report Definition to and from an indented JSON document wrapped in an envelope of
 * format name, version and report. Writing walks definition, bodies, groups, bands and elements,
 * and emits for each element only the keys its kind uses, as chosen by one attribute mask per
 * kind. Reading mirrors that walk with Reader objects. Each Reader refuses unknown keys and wrong
 * JSON types up front and fills absent keys with the struct defaults. Every rejection throws a
 * ReportError whose message names the dotted path of the bad key, such as
 * report.body.detail.elements[2].font.size.
 */
#include "platform/report/DefinitionJson.h"

#include "platform/report/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace report {

namespace {

// Must equal the envelope's "format" value exactly for load() to accept a document; save() writes
// it there.
const QString formatName = QStringLiteral("pravolt-report");

// Pairs an enum value with its JSON spelling; each table serves both nameOf() when writing and
// Reader::choice() when reading, so one table keeps the two directions in step.
template <typename E>
struct Named {
    E value;
    const char *name;
};

// Names are matched case-sensitively on reading, so "Label" is refused where "label" is accepted.
const Named<ElementKind> kinds[] = {{ElementKind::Label, "label"},         {ElementKind::Field, "field"},
                                    {ElementKind::System, "system"},       {ElementKind::Aggregate, "aggregate"},
                                    {ElementKind::Memo, "memo"},           {ElementKind::Line, "line"},
                                    {ElementKind::Rectangle, "rectangle"}, {ElementKind::Image, "image"},
                                    {ElementKind::SubReport, "subReport"}};
const Named<HAlign> aligns[] = {{HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}};
const Named<SystemValue> systems[] = {{SystemValue::PageNumber, "pageNumber"}, {SystemValue::PageCount, "pageCount"},
                                      {SystemValue::PageNofM, "pageNofM"},     {SystemValue::Date, "date"},
                                      {SystemValue::Time, "time"},             {SystemValue::DateTime, "dateTime"}};
const Named<AggregateKind> aggregates[] = {{AggregateKind::Sum, "sum"}, {AggregateKind::Count, "count"}};
const Named<AggregateScope> scopes[] = {{AggregateScope::Group, "group"},
                                        {AggregateScope::Page, "page"},
                                        {AggregateScope::Running, "running"},
                                        {AggregateScope::Report, "report"}};
const Named<LinePosition> positions[] = {{LinePosition::Top, "top"},
                                         {LinePosition::Bottom, "bottom"},
                                         {LinePosition::Left, "left"},
                                         {LinePosition::Right, "right"}};
const Named<LineStyle> styles[] = {{LineStyle::Solid, "solid"}, {LineStyle::Dashed, "dashed"}, {LineStyle::Dotted, "dotted"}};
const Named<PageSetup::Orientation> orientations[] = {{PageSetup::Orientation::Portrait, "portrait"},
                                                      {PageSetup::Orientation::Landscape, "landscape"}};
const Named<EmptyData> emptyPolicies[] = {{EmptyData::BlankReport, "blankReport"},
                                          {EmptyData::BlankPage, "blankPage"},
                                          {EmptyData::MessagePage, "messagePage"}};

// Linear search of a table for an enum value; a value with no entry yields an empty string, which
// Reader::choice() would refuse as unknown on reading.
template <typename E, std::size_t N>
QString nameOf(const Named<E> (&table)[N], E value)
{
    for (const Named<E> &entry : table)
        if (entry.value == value)
            return QLatin1String(entry.name);
    return QString();
}

// The attributes each element kind carries, in groups.
enum Attributes : unsigned {
    // Bit flags, combined per element kind, that decide which optional keys writeElement() emits
    // and which keys readElement() allows; e.g. Memo carries Text|Data|Style = 1|2|4 = 7.
    Text = 1, Data = 2, Style = 4, Sys = 8, Agg = 16, LineAttrs = 32, Box = 64, Picture = 128, Sub = 256
};

// The trailing 0 covers a value outside the enumerators, which then allows only the common keys.
unsigned attributesOf(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Label: return Text | Style;
    case ElementKind::Memo: return Text | Data | Style;
    case ElementKind::Field: return Data | Style;
    case ElementKind::System: return Text | Sys | Style;
    case ElementKind::Aggregate: return Data | Agg | Style;
    case ElementKind::Line: return LineAttrs;
    case ElementKind::Rectangle: return Box;
    case ElementKind::Image: return Picture;
    case ElementKind::SubReport: return Sub;
    }
    return 0;
}

// The seven common keys plus those of each attribute group in the mask. It must stay in step with
// writeElement(): a key written there but missing here would make a saved file fail to load.
QStringList keysOf(unsigned attributes)
{
    QStringList keys{"kind", "name", "x", "y", "width", "height", "visible"};
    if (attributes & Text)
        keys << "text";
    if (attributes & (Data | Picture))
        keys << "field" << "source";
    if (attributes & (Data | Sys))
        keys << "format";
    if (attributes & Style)
        keys << "font" << "align" << "color" << "background" << "stretch" << "wordWrap" << "blankWhenZero";
    if (attributes & Sys)
        keys << "system";
    if (attributes & Agg)
        keys << "aggregate" << "scope" << "groupLevel";
    if (attributes & (LineAttrs | Box))
        keys << "color" << "lineWidth";
    if (attributes & LineAttrs)
        keys << "linePosition" << "lineStyle";
    if (attributes & Box)
        keys << "background";
    if (attributes & Picture)
        keys << "image" << "keepAspect";
    if (attributes & Sub)
        keys << "subReport";
    return keys;
}

// Invalid colours, meaning no fill, become an empty string, opaque ones #rrggbb and translucent
// ones #aarrggbb, the forms Reader::color() reads back.
QString colorName(const QColor &color)
{
    if (!color.isValid())
        return QString();
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// ---- writing -------------------------------------------------------------

QJsonObject writeBody(const Body &body);

// Writes all five fields, even those equal to Font's defaults.
QJsonObject writeFont(const Font &font)
{
    return {{"family", font.family}, {"size", font.size}, {"bold", font.bold}, {"italic", font.italic},
            {"underline", font.underline}};
}

// Writes the common keys, then each attribute group's keys as the kind's mask allows, mirroring
// keysOf(); fields of other groups are left out even when they hold values.
QJsonObject writeElement(const Element &element)
{
    const unsigned attributes = attributesOf(element.kind);
    QJsonObject json{{"kind", nameOf(kinds, element.kind)}, {"name", element.name},     {"x", element.x},
                     {"y", element.y},                      {"width", element.width}, {"height", element.height},
                     {"visible", element.visible}};
    if (attributes & Text)
        json.insert("text", element.text);
    if (attributes & (Data | Picture)) {
        json.insert("field", element.field);
        json.insert("source", element.source);
    }
    if (attributes & (Data | Sys))
        json.insert("format", element.format);
    if (attributes & Style) {
        // An unset font is left out, so on reading it stays unset and the element keeps following
        // the definition's font.
        if (element.font)
            json.insert("font", writeFont(*element.font));
        json.insert("align", nameOf(aligns, element.align));
        json.insert("stretch", element.stretch);
        json.insert("wordWrap", element.wordWrap);
        json.insert("blankWhenZero", element.blankWhenZero);
    }
    // Line and rectangle kinds write a colour too, used as their line and border colour.
    if (attributes & (Style | LineAttrs | Box))
        json.insert("color", colorName(element.color));
    if (attributes & (Style | Box))
        json.insert("background", colorName(element.background));
    if (attributes & Sys)
        json.insert("system", nameOf(systems, element.system));
    if (attributes & Agg) {
        json.insert("aggregate", nameOf(aggregates, element.aggregate));
        json.insert("scope", nameOf(scopes, element.scope));
        json.insert("groupLevel", element.groupLevel);
    }
    if (attributes & (LineAttrs | Box))
        json.insert("lineWidth", element.lineWidth);
    if (attributes & LineAttrs) {
        json.insert("linePosition", nameOf(positions, element.linePosition));
        json.insert("lineStyle", nameOf(styles, element.lineStyle));
    }
    if (attributes & Picture) {
        // The picture bytes travel as Base64 text, since JSON holds no raw bytes; an empty image
        // becomes an empty string.
        json.insert("image", QString::fromLatin1(element.image.toBase64()));
        json.insert("keepAspect", element.keepAspect);
    }
    // Written only when the element holds a sub-report; its body goes through writeBody(), so
    // nesting may reach any depth.
    if ((attributes & Sub) && element.subReport)
        json.insert("subReport",
                    QJsonObject{{"source", element.subReport->source}, {"body", writeBody(element.subReport->body)}});
    return json;
}

// Every band field is written, including printOnFirstPage and printOnLastPage, which only page
// header and footer bands use.
QJsonObject writeBand(const Band &band)
{
    QJsonArray elements;
    for (const Element &element : band.elements)
        elements.append(writeElement(element));
    return {{"name", band.name},
            {"height", band.height},
            {"background", colorName(band.background)},
            {"visible", band.visible},
            {"keepTogether", band.keepTogether},
            {"printOnFirstPage", band.printOnFirstPage},
            {"printOnLastPage", band.printOnLastPage},
            {"elements", elements}};
}

// Groups keep their array order, outermost first, which readBody() restores by appending in the
// same order.
QJsonObject writeBody(const Body &body)
{
    QJsonArray groups;
    for (const Group &group : body.groups)
        groups.append(QJsonObject{{"name", group.name},
                                  {"field", group.field},
                                  {"captionField", group.captionField},
                                  {"newPage", group.newPage},
                                  {"keepTogether", group.keepTogether},
                                  {"header", writeBand(group.header)},
                                  {"footer", writeBand(group.footer)}});
    return {{"title", writeBand(body.title)},
            {"groups", groups},
            {"detail", writeBand(body.detail)},
            {"summary", writeBand(body.summary)}};
}

// Width and height are the portrait sizes held in PageSetup and are written as they are, whatever
// the orientation; the margins nest in their own object.
QJsonObject writeDefinition(const Definition &definition)
{
    const PageSetup &page = definition.page;
    return {{"name", definition.name},
            {"title", definition.title},
            {"page",
             QJsonObject{{"paper", page.paper},
                         {"orientation", nameOf(orientations, page.orientation)},
                         {"width", page.width},
                         {"height", page.height},
                         {"margins", QJsonObject{{"left", page.marginLeft},
                                                 {"top", page.marginTop},
                                                 {"right", page.marginRight},
                                                 {"bottom", page.marginBottom}}}}},
            {"font", writeFont(definition.font)},
            {"emptyData", nameOf(emptyPolicies, definition.emptyData)},
            {"emptyText", definition.emptyText},
            {"preview", QJsonObject{{"zoom", definition.preview.zoom},
                                    {"outline", definition.preview.outline},
                                    {"fileName", definition.preview.fileName}}},
            {"pageHeader", writeBand(definition.pageHeader)},
            {"pageFooter", writeBand(definition.pageFooter)},
            {"body", writeBody(definition.body)}};
}

// ---- reading -------------------------------------------------------------

[[noreturn]] void refuse(const QString &detail)
{
    // Every reading failure ends here; the fixed prefix marks the message as a layout error and
    // the detail names the path and the problem.
    throw ReportError(QStringLiteral("Layout de relatório inválido: %1").arg(detail));
}

/// Reads one JSON object, saying where it is when something is wrong.
class Reader {
public:
    // Keys are validated at construction: any key outside `allowed` is refused before any value is
    // read, so a misspelt key never passes silently as an absent one.
    Reader(const QJsonObject &object, const QString &path, const QStringList &allowed) : m_object(object), m_path(path)
    {
        const QSet<QString> known(allowed.cbegin(), allowed.cend());
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            if (!known.contains(it.key()))
                refuse(QStringLiteral("%1: chave desconhecida").arg(where(it.key())));
    }

    // Builds the dotted path used in messages, e.g. path "report.page" and key "width" give
    // "report.page.width"; with the empty top-level path the key stands alone.
    QString where(const QString &key) const { return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key; }
    bool has(const QString &key) const { return m_object.contains(key); }

    // An absent key yields the fallback; a present key of another JSON type, null included, is
    // refused.
    double number(const QString &key, double fallback) const
    {
        return typed(key, QJsonValue::Double, "um número").toDouble(fallback);
    }
    /// A size: a number not below zero.
    double size(const QString &key, double fallback) const
    {
        const double value = number(key, fallback);
        if (value < 0)
            refuse(QStringLiteral("%1: medida negativa").arg(where(key)));
        return value;
    }
    int integer(const QString &key, int fallback) const
    {
        const double value = number(key, fallback);
        // JSON numbers are doubles, so an integer must survive a round trip through int: 3 passes,
        // while 2.5 becomes 2, differs from 2.5 and is refused.
        if (value != double(int(value)))
            refuse(QStringLiteral("%1: esperado um número inteiro").arg(where(key)));
        return int(value);
    }
    bool flag(const QString &key, bool fallback) const { return typed(key, QJsonValue::Bool, "verdadeiro ou falso").toBool(fallback); }
    QString text(const QString &key, const QString &fallback = {}) const
    {
        return typed(key, QJsonValue::String, "um texto").toString(fallback);
    }
    // Three cases: an absent key gives the fallback, an empty string gives an invalid colour (no
    // fill, as colorName() writes it), anything else must be a # colour that QColor accepts.
    QColor color(const QString &key, const QColor &fallback) const
    {
        if (!has(key))
            return fallback;
        const QString name = text(key);
        if (name.isEmpty())
            return QColor();
        const QColor color = QColor::fromString(name);
        // Colour names such as "red" parse in QColor but are refused here, which keeps files to
        // the hex forms the writer emits.
        if (!color.isValid() || !name.startsWith(QLatin1Char('#')))
            refuse(QStringLiteral("%1: cor inválida \"%2\"").arg(where(key), name));
        return color;
    }
    // Absent keys give an empty object or array, so a missing band, body, margins or list reads as
    // all defaults.
    QJsonObject object(const QString &key) const { return typed(key, QJsonValue::Object, "um objeto").toObject(); }
    QJsonArray array(const QString &key) const { return typed(key, QJsonValue::Array, "uma lista").toArray(); }

    // An absent key gives the fallback; a present one must match a table name exactly, case
    // included, and must be a string.
    template <typename E, std::size_t N>
    E choice(const QString &key, const Named<E> (&table)[N], E fallback) const
    {
        if (!has(key))
            return fallback;
        const QString name = text(key);
        for (const Named<E> &entry : table)
            if (name == QLatin1String(entry.name))
                return entry.value;
        // refuse() does not return, so no value is needed after the loop.
        refuse(QStringLiteral("%1: valor desconhecido \"%2\"").arg(where(key), name));
    }

private:
    // The single type check behind every accessor: absent keys pass through as undefined, whose
    // conversions return the fallback or an empty value.
    QJsonValue typed(const QString &key, QJsonValue::Type type, const char *expected) const
    {
        const QJsonValue value = m_object.value(key);
        if (!value.isUndefined() && value.type() != type)
            refuse(QStringLiteral("%1: esperado %2").arg(where(key), QString::fromUtf8(expected)));
        return value;
    }

    QJsonObject m_object;
    QString m_path;
};

// Declared ahead because elements hold sub-reports whose bodies hold elements again, so readBody()
// and readElement() call each other.
Body readBody(const QJsonObject &json, const QString &path);

// Starts from Font's defaults, so an object that gives only a size keeps the default family and
// plain style.
Font readFont(const QJsonObject &json, const QString &path)
{
    const Reader in(json, path, {"family", "size", "bold", "italic", "underline"});
    Font font;
    font.family = in.text("family", font.family);
    font.size = in.number("size", font.size);
    // Zero and negative sizes are refused; an absent size keeps the default of 8 and passes.
    if (font.size <= 0)
        refuse(QStringLiteral("%1: tamanho de fonte inválido").arg(in.where("size")));
    font.bold = in.flag("bold", false);
    font.italic = in.flag("italic", false);
    font.underline = in.flag("underline", false);
    return font;
}

Element readElement(const QJsonObject &json, const QString &path)
{
    // This first reader allows every key the object has, so it only type-checks and reads "kind";
    // the real key check depends on the kind and follows.
    const Reader kindOnly(json, path, json.keys());
    // Checked explicitly because choice() would otherwise fall back to Label for a missing kind.
    if (!kindOnly.has("kind"))
        refuse(QStringLiteral("%1: falta o tipo do elemento").arg(kindOnly.where("kind")));
    Element element;
    element.kind = kindOnly.choice("kind", kinds, ElementKind::Label);
    // Keys are now checked against the kind, e.g. a "text" key on a line element is refused as
    // unknown.
    const Reader in(json, path, keysOf(attributesOf(element.kind)));
    // Every field is read whatever the kind; keys the kind does not allow were refused above, so
    // those fields keep their defaults.
    element.name = in.text("name");
    element.x = in.number("x", 0);
    element.y = in.number("y", 0);
    // Position may be negative; width and height may not.
    element.width = in.size("width", 0);
    element.height = in.size("height", 0);
    element.visible = in.flag("visible", true);
    element.text = in.text("text");
    element.field = in.text("field");
    element.source = in.text("source");
    element.format = in.text("format");
    if (in.has("font"))
        element.font = readFont(in.object("font"), in.where("font"));
    element.align = in.choice("align", aligns, HAlign::Left);
    element.color = in.color("color", QColor(Qt::black));
    element.background = in.color("background", QColor());
    element.stretch = in.flag("stretch", false);
    element.wordWrap = in.flag("wordWrap", false);
    element.blankWhenZero = in.flag("blankWhenZero", false);
    element.system = in.choice("system", systems, SystemValue::PageNumber);
    element.aggregate = in.choice("aggregate", aggregates, AggregateKind::Sum);
    element.scope = in.choice("scope", scopes, AggregateScope::Group);
    element.groupLevel = in.integer("groupLevel", -1);
    element.linePosition = in.choice("linePosition", positions, LinePosition::Top);
    element.lineStyle = in.choice("lineStyle", styles, LineStyle::Solid);
    element.lineWidth = in.size("lineWidth", 0.5);
    // An absent image reads as empty text and so decodes to an empty byte array.
    element.image = QByteArray::fromBase64(in.text("image").toLatin1());
    element.keepAspect = in.flag("keepAspect", true);
    // A SubReport element always receives a sub-report: with the key absent the object is empty,
    // which gives an empty source and a default body.
    if (element.kind == ElementKind::SubReport) {
        const QString where = in.where("subReport");
        const Reader sub(in.object("subReport"), where, {"source", "body"});
        element.subReport = Cloned<SubReport>(
            SubReport{sub.text("source"), readBody(sub.object("body"), sub.where("body"))});
    }
    return element;
}

// Reads the band fields with their defaults, then each element in array order; an entry that is
// not an object is refused with its index in the path.
Band readBand(const QJsonObject &json, const QString &path)
{
    const Reader in(json, path,
                    {"name", "height", "background", "visible", "keepTogether", "printOnFirstPage", "printOnLastPage",
                     "elements"});
    Band band;
    band.name = in.text("name");
    band.height = in.size("height", 0);
    band.background = in.color("background", QColor());
    band.visible = in.flag("visible", true);
    band.keepTogether = in.flag("keepTogether", false);
    band.printOnFirstPage = in.flag("printOnFirstPage", true);
    band.printOnLastPage = in.flag("printOnLastPage", true);
    const QJsonArray elements = in.array("elements");
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Paths such as report.body.detail.elements[3] locate each element, and the element's own
        // keys extend that path.
        const QString where = QStringLiteral("%1[%2]").arg(in.where("elements")).arg(i);
        if (!elements[i].isObject())
            refuse(QStringLiteral("%1: esperado um objeto").arg(where));
        band.elements.push_back(readElement(elements[i].toObject(), where));
    }
    return band;
}

// Title, detail and summary are read before the groups; group bands get paths like
// report.body.groups[0].header.
Body readBody(const QJsonObject &json, const QString &path)
{
    const Reader in(json, path, {"title", "groups", "detail", "summary"});
    Body body;
    body.title = readBand(in.object("title"), in.where("title"));
    body.detail = readBand(in.object("detail"), in.where("detail"));
    body.summary = readBand(in.object("summary"), in.where("summary"));
    const QJsonArray groups = in.array("groups");
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString where = QStringLiteral("%1[%2]").arg(in.where("groups")).arg(i);
        if (!groups[i].isObject())
            refuse(QStringLiteral("%1: esperado um objeto").arg(where));
        const Reader group(groups[i].toObject(), where,
                           {"name", "field", "captionField", "newPage", "keepTogether", "header", "footer"});
        Group read;
        read.name = group.text("name");
        read.field = group.text("field");
        read.captionField = group.text("captionField");
        read.newPage = group.flag("newPage", false);
        read.keepTogether = group.flag("keepTogether", false);
        read.header = readBand(group.object("header"), group.where("header"));
        read.footer = readBand(group.object("footer"), group.where("footer"));
        body.groups.push_back(std::move(read));
    }
    return body;
}

// The size comes in three layers: the A4 defaults, then the named paper's size if paperSize()
// knows the name, then explicit width and height keys, which win.
PageSetup readPage(const QJsonObject &json, const QString &path)
{
    const Reader in(json, path, {"paper", "orientation", "width", "height", "margins"});
    PageSetup page;
    page.paper = in.text("paper", page.paper);
    page.orientation = in.choice("orientation", orientations, PageSetup::Orientation::Portrait);
    // E.g. paper "Letter" with no size keys gives 215.9 by 279.4; "Custom" is unknown to
    // paperSize(), so without size keys it keeps 210 by 297.
    PageSetup::paperSize(page.paper, page.width, page.height);
    page.width = in.number("width", page.width);
    page.height = in.number("height", page.height);
    const Reader margins(in.object("margins"), in.where("margins"), {"left", "top", "right", "bottom"});
    page.marginLeft = margins.size("left", page.marginLeft);
    page.marginTop = margins.size("top", page.marginTop);
    page.marginRight = margins.size("right", page.marginRight);
    page.marginBottom = margins.size("bottom", page.marginBottom);
    // Checked once all values are in, against the oriented page: the margins must leave a positive
    // printable area. E.g. A4 landscape is 297 wide, so left plus right margins of 300 are
    // refused. Width and height are read as plain numbers, so this check is also what refuses
    // negative ones.
    if (page.width <= 0 || page.height <= 0 || page.marginLeft + page.marginRight >= page.pageWidth() ||
        page.marginTop + page.marginBottom >= page.pageHeight())
        refuse(QStringLiteral("%1: tamanho de página ou margens inválidos").arg(path));
    return page;
}

// The top-level path is "report", so every message locates its key from there.
Definition readDefinition(const QJsonObject &json)
{
    const Reader in(json, QStringLiteral("report"),
                    {"name", "title", "page", "font", "emptyData", "emptyText", "preview", "pageHeader", "pageFooter",
                     "body"});
    Definition definition;
    definition.name = in.text("name");
    definition.title = in.text("title");
    definition.page = readPage(in.object("page"), in.where("page"));
    // Without a "font" key the definition keeps Font's defaults.
    if (in.has("font"))
        definition.font = readFont(in.object("font"), in.where("font"));
    definition.emptyData = in.choice("emptyData", emptyPolicies, EmptyData::BlankReport);
    definition.emptyText = in.text("emptyText");
    // A missing preview object reads as empty, which keeps the zoom and file name defaults and
    // turns the outline off.
    const Reader preview(in.object("preview"), in.where("preview"), {"zoom", "outline", "fileName"});
    definition.preview.zoom = preview.integer("zoom", definition.preview.zoom);
    definition.preview.outline = preview.flag("outline", false);
    definition.preview.fileName = preview.text("fileName", definition.preview.fileName);
    definition.pageHeader = readBand(in.object("pageHeader"), in.where("pageHeader"));
    definition.pageFooter = readBand(in.object("pageFooter"), in.where("pageFooter"));
    definition.body = readBody(in.object("body"), in.where("body"));
    return definition;
}

} // namespace

// Wraps the definition in the format and version envelope that load() insists on, as indented
// UTF-8 JSON.
QByteArray DefinitionJson::save(const Definition &definition)
{
    const QJsonObject document{{"format", formatName}, {"version", version}, {"report", writeDefinition(definition)}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// Checks the envelope in order: valid JSON, an object, only the three known keys, the exact format
// name, a present integer version equal to this program's, and a present report; only then is the
// definition read.
Definition DefinitionJson::load(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        refuse(QStringLiteral("o texto não é JSON válido (%1, posição %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        refuse(QStringLiteral("o texto não é um objeto JSON"));
    const Reader top(document.object(), QString(), {"format", "version", "report"});
    // A missing format reads as empty text and so fails this comparison too.
    if (top.text("format") != formatName)
        refuse(QStringLiteral("o formato não é \"%1\"").arg(formatName));
    // Tested first because integer() would otherwise fall back to 0 and report a misleading
    // version.
    if (!top.has("version"))
        refuse(QStringLiteral("falta a versão"));
    const int found = top.integer("version", 0);
    if (found != version)
        refuse(QStringLiteral("versão %1 não suportada (este programa lê a versão %2)").arg(found).arg(version));
    if (!top.has("report"))
        refuse(QStringLiteral("falta o relatório"));
    return readDefinition(top.object("report"));
}

// QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed save
// leaves an existing layout untouched. The checks short-circuit, so commit() runs only after a
// complete write.
void DefinitionJson::saveFile(const Definition &definition, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(save(definition)) < 0 || !file.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o layout em \"%1\": %2").arg(path, file.errorString()));
}

// Open failures raise their own message; content errors come from load() with the layout prefix.
Definition DefinitionJson::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível ler o layout \"%1\": %2").arg(path, file.errorString()));
    return load(file.readAll());
}

} // namespace report
