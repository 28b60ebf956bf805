// Turns a collection data file (one JSON object per line) into a C++ source file with a
// constant table, so that the program looks a record up instead of parsing anything.
//
// usage: gen_tables <input.jsonl> <output.cpp> <table name> <first number> <field,field,...>
// Row i of the table holds the record whose "n" is first + i; a missing record or field is nullptr.

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <map>

static QString literal(const QString &text)
{
    QString out = QStringLiteral(u"u\"");
    for (const char32_t c : text.toUcs4()) {
        if (c == U'"')
            out += QStringLiteral(u"\\\"");
        else if (c == U'\\')
            out += QStringLiteral(u"\\\\");
        else if (c == U'\r')
            out += QStringLiteral(u"\\r");
        else if (c == U'\n')
            out += QStringLiteral(u"\\n");
        else if (c >= 0x20 && c < 0x7f && c != U'?')
            out += QChar(char16_t(c));
        else if (c <= 0xffff)
            out += QStringLiteral(u"\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += QStringLiteral(u"\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    }
    return out + u'"';
}

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: gen_tables <input.jsonl> <output.cpp> <table> <first> <fields>\n");
        return 2;
    }
    const QString inputPath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);
    const QString table = QString::fromLocal8Bit(argv[3]);
    const int first = QString::fromLocal8Bit(argv[4]).toInt();
    const QStringList fields = QString::fromLocal8Bit(argv[5]).split(u',');

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gen_tables: cannot read %s\n", argv[1]);
        return 1;
    }
    std::map<int, QJsonObject> records;
    int lineNumber = 0;
    while (!input.atEnd()) {
        const QByteArray line = input.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (!doc.isObject() || !doc.object().value(QStringLiteral(u"n")).isDouble()) {
            std::fprintf(stderr, "%s:%d: not a record with a number: %s\n", argv[1], lineNumber,
                         qPrintable(error.errorString()));
            return 1;
        }
        const int n = doc.object().value(QStringLiteral(u"n")).toInt();
        if (n < first || records.count(n)) {
            std::fprintf(stderr, "%s:%d: number %d out of order or repeated\n", argv[1], lineNumber, n);
            return 1;
        }
        records[n] = doc.object();
    }
    const int rows = records.empty() ? 0 : records.rbegin()->first - first + 1;

    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "gen_tables: cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream out(&output);
    out << "// Generated from " << QFileInfo(inputPath).fileName() << " by gen_tables; do not edit.\n";
    out << "extern const int " << table << "Rows;\n";
    out << "extern const char16_t *const " << table << "[][" << fields.size() << "];\n";
    out << "const int " << table << "Rows = " << rows << ";\n";
    out << "const char16_t *const " << table << "[][" << fields.size() << "] = {\n";
    for (int i = 0; i < std::max(rows, 1); ++i) {
        out << "    {";
        const auto it = records.find(first + i);
        for (int f = 0; f < fields.size(); ++f) {
            if (f)
                out << ", ";
            if (it != records.end() && it->second.contains(fields[f]))
                out << literal(it->second.value(fields[f]).toString());
            else
                out << "nullptr";
        }
        out << "},\n";
    }
    out << "};\n";
    return 0;
}
