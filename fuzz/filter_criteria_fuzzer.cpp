// The filter dialog's criteria with anything typed into their cells.
//
// Properties, whenever the criteria compose into a valid condition:
//  - structure: the composed lines, read by the dialect's tokenizer, hold the
//    same tokens as the lines composed from the same rows with harmless
//    values in place of the typed ones, every literal counting as one value;
//    so nothing typed can add a keyword, an operator, a comment or a bind;
//  - markers: a list statement filtered with them is cut again at the same
//    places, so a second filter or a title click replaces only its own part.

#include "framework/FilterCriteria.h"
#include "framework/TitleSort.h"
#include "fuzz/FuzzSupport.h"
#include "platform/db/Types.h"
#include "platform/db/dialect/Tokenizer.h"

using filter::Criterion;
using filter::FieldInfo;

namespace {

QString pick(FuzzedDataProvider& in, const QStringList& choices) {
    // Mostly one of the choices, sometimes anything at all.
    const size_t k = in.ConsumeIntegralInRange<size_t>(0, choices.size());
    return k < size_t(choices.size()) ? choices.at(k) : fuzz::takeText(in, 40);
}

// The rule FilterCriteria applies: the exact name first, then without regard to case.
const FieldInfo* fieldNamed(const QList<FieldInfo>& fields, const QString& typed) {
    const QString name = typed.trimmed();
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    for (const FieldInfo& f : fields)
        if (!name.isEmpty() && f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

QString harmlessValue(db::FieldKind kind) {
    switch (kind) {
        case db::FieldKind::String:
        case db::FieldKind::Memo:
            return QStringLiteral("x");
        case db::FieldKind::DateTime:
            return QStringLiteral("01/01/2000");
        case db::FieldKind::Float:
        case db::FieldKind::Blob:
            break;
    }
    return QStringLiteral("1");
}

// The row with harmless values: as many list elements as were typed.
Criterion harmless(const Criterion& typed, const QList<FieldInfo>& fields) {
    Criterion c = typed;
    const FieldInfo* field = fieldNamed(fields, typed.campo);
    const QString value = harmlessValue(field ? field->kind : db::FieldKind::String);
    QStringList elements;
    for (qsizetype i = 0, n = typed.valor1.trimmed().split(u',').size(); i < n; ++i)
        elements << value;
    c.valor1 = elements.join(u',');
    c.valor2 = value;
    return c;
}

// The statement's tokens as structure: blanks dropped, each literal (a
// string, or a number with its sign) one value token.
QStringList structure(const QStringList& lines) {
    const db::dialect::Tokens tokens = db::dialect::tokenize(lines.join(u'\n'));
    const std::vector<db::dialect::Token>& t = tokens.list;
    QStringList out;
    for (size_t i = 0; i < t.size(); ++i) {
        using K = db::dialect::Token;
        if (t[i].kind == K::Space) continue;
        if (t[i].kind == K::String || t[i].kind == K::Number) {
            out << QStringLiteral("<value>");
        } else if (t[i].kind == K::Operator && (t[i].text == u"-" || t[i].text == u"+") &&
                   i + 1 < t.size() && t[i + 1].kind == K::Number) {
            out << QStringLiteral("<value>");
            ++i;
        } else {
            out << QString::number(int(t[i].kind)) + u' ' + t[i].upper.toString();
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    QList<FieldInfo> fields{{QStringLiteral("CODIGO"), db::FieldKind::Float},
                            {QStringLiteral("NOME"), db::FieldKind::String},
                            {QStringLiteral("DATA"), db::FieldKind::DateTime},
                            {QStringLiteral("OBS"), db::FieldKind::Memo},
                            {QStringLiteral("Nome Fantasia \"X\""), db::FieldKind::String}};
    QStringList names;
    for (const FieldInfo& f : fields) names << f.name;
    const QStringList connectors{QStringLiteral("E"), QStringLiteral("OU"), QStringLiteral(" ou ")};

    QList<Criterion> typed;
    const int rows = in.ConsumeIntegralInRange(0, 4);
    for (int r = 0; r < rows; ++r) {
        Criterion c;
        c.conector = pick(in, connectors);
        c.campo = pick(in, names);
        c.operador = pick(in, filter::operatorWords());
        c.valor1 = fuzz::takeText(in, 60);
        c.valor2 = fuzz::takeText(in, 60);
        typed << c;
    }

    filter::Composition composed;
    try {
        composed = filter::composeWhere(typed, fields);
    } catch (const filter::InvalidDate&) {
        return 0;
    }
    if (!composed.valid()) return 0;

    QList<Criterion> plain;
    for (const Criterion& c : typed) plain << harmless(c, fields);
    const filter::Composition model = filter::composeWhere(plain, fields);
    fuzz::check(model.valid(), "harmless values compose", model.refusals.join(u'\n'));
    try {
        fuzz::check(
            structure(composed.lines) == structure(model.lines),
            "typed values leave the condition's structure as harmless ones do",
            composed.lines.join(u'\n') + QStringLiteral("\n---\n") + model.lines.join(u'\n'));
    } catch (const db::Error& e) {
        fuzz::fail("the composed condition tokenizes",
                   e.text() + u'\n' + composed.lines.join(u'\n'));
    }

    const QStringList head{QStringLiteral("select CODIGO, NOME from T"),
                           QStringLiteral("where CODIGO > 0")};
    const QStringList tail{framework::kOrderByMarker,
                           framework::orderByLine(QStringLiteral("NOME"))};
    const filter::MarkedStatement cut = filter::cutAtMarkers(head + composed.lines + tail);
    fuzz::check(cut.head == head && cut.tail == tail,
                "a filtered statement is cut again where it was joined",
                composed.lines.join(u'\n'));
    return 0;
}
