#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace talmira {
namespace {

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// Every source of the program is walked but the stand-ins, which only stand for programs that are not
/// installed.
bool isWalked(const QString& file)
{
    return !file.contains("/standins/");
}

/// The text of the arguments of the call whose opening parenthesis ends at `from`, up to its closing one.
QString argumentsFrom(const QString& text, qsizetype from)
{
    int depth = 1;
    qsizetype at = from;
    while (at < text.size() && depth > 0) {
        const QChar c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\')
                    ++at;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        ++at;
    }
    return text.mid(from, at - from - 1);
}

/// What every test but this one says, as one text.
QString everyTest()
{
    QString all;
    QDirIterator files(QT_TESTCASE_SOURCEDIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (!path.endsWith("/refusals_census_test.cpp"))
            all += textOf(path);
    }
    // A sentence written over two lines is one text.
    static const QRegularExpression joint(R"re("\s*\n\s*")re");
    return all.remove(joint);
}

/// Refusals that no way through a screen reaches, and why.
const std::map<QString, QString> unreachable = {
    {"Se esperaba una orden de trabajo, una muestra o un objeto seleccionado.",
     "every node of the progress tree stands for an order, a line, a sample or an object, and a failure that "
     "names no order is not shown"},
    {"El servidor de la base de datos no puede decir si guardó lo que estaba sin confirmar, cuya respuesta "
     "se "
     "perdió con la conexión: se muestra lo guardado. Compruebe si falta algo antes de hacerlo de nuevo.",
     "only a server that cannot tell what became of a lost COMMIT says it: SQL Server, which the tests have "
     "no server of, or PostgreSQL once it has forgotten the transaction, long after"},
    {"Este Parte ha sido procesado por Fin de Vendimia, Anulación Denegada",
     "no step of the program closes a harvest's parts: the test of a closed part answers that none is"},
    {"Falló el numerador de muestras de maduración.",
     "the number is drawn just before from the samples' numerator, which gives its last number plus one"},
    {"Falló el numerador de objetos",
     "the plot's map object is drawn from the objects' numerator, its last number plus one, and making it "
     "throws no refusal that would leave it 0"},
    {"Campo Unid. Med. Análisis/Dosis fuera del rango",
     "the unit is picked from a list of stored units, whose codes the column's mask keeps unsigned"},
    {"Campo Vence a los Dias fuera del rango",
     "the days are typed or taken from the operation's default, both under unsigned masks"},
    {"Está pendiente la Reorganización de Fecha ",
     "this version of the program needs no reorganisation: the list of those that it checks is empty"},
    {"Cantidad de reservas = ",
     "no screen, menu option or program name calls the procedure that counts an order's reservations"},
    {"Número no válido.",
     "a number that cannot be read always has its own words from its mask, and a date has \"Fecha no "
     "válida.\", so no field falls back to these"},
    {" no es un número que el campo pueda guardar.", "a number reaches it only once its whole digits fit the "
                                                     "mask, at most 18, and the decimal type reads 27"},
    {"Se esperaba un depósito activo para tomar producto y etapa.",
     "the selection is read as the user opens its menu, and the active object is one of the selected, all "
     "barrels by then"},
    {" -> No existe el nodo ",
     "the tree's screen names only nodes that it added or found itself (addNode, nodeAt, openNode)"},
};

/// The sentences of one refusal: each text written out among its arguments, its adjacent pieces joined, cut
/// at the values put into it to the longest stretch of its words.
QStringList sentencesIn(const QString& arguments)
{
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)"(?:\s*"((?:[^"\\]|\\.)*)")*)re");
    static const QRegularExpression joint(R"re("\s*")re");
    static const QRegularExpression placeholder(R"re(%\d)re");
    QStringList found;
    for (const auto& match : literal.globalMatch(arguments)) {
        QString text = match.captured(0).mid(1).chopped(1);
        text.remove(joint);
        QString words;
        for (const QString& piece : text.split(placeholder)) {
            if (piece.size() > words.size())
                words = piece;
        }
        if (words.size() >= 6)
            found << words;
    }
    return found;
}

/// Refusals, and recorded errors by their name, that no test meets yet: each leaves this list as a test of
/// its screen or its step says it, and none joins it.
const std::set<QString> awaiting = {
    // orders/order_console.cpp
    "No se pudo Eliminar la Orden",
};

} // namespace

// Every sentence with which the program refuses or warns, in every area, and every error that it records, is
// asserted by some test: by its words, up to the first value put into them, or by the error's name. The walk
// reads each form a refusal takes: refused by a rule or a field, warned, thrown as the cellar's refusal, a
// value refused by its mask, a command line refused. A new refusal fails here until a test of its screen or
// its step expects it.
TEST(Refusals, EveryRefusalOfTheProgramIsAssertedByATest)
{
    static const QRegularExpression call(
        R"re(\b(?:refuse\w*|warn|requiredOnInsert|refused|fail|CellarRefusal)\s*\()re");
    static const QRegularExpression recorded(R"re(recordError\(\s*(?:ErrorCode::)?(\w+))re");
    static const QRegularExpression named(R"re(\{ErrorCode::(\w+),\s*"([^"]*)")re");
    const QString root = QDir(QT_TESTCASE_SOURCEDIR "/../src").absolutePath() + '/';
    const QString tests = everyTest();

    std::map<QString, QString> sentences; // the words as a test would meet them, and where
    std::map<QString, QString> codes;
    QDirIterator files(root, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QFileInfo(files.next()).absoluteFilePath();
        const QString name = QString(path).remove(root);
        if (!isWalked(name))
            continue;
        const QString text = textOf(path);
        for (const auto& match : call.globalMatch(text)) {
            for (const QString& words : sentencesIn(argumentsFrom(text, match.capturedEnd())))
                sentences[words] = name;
        }
        for (const auto& match : recorded.globalMatch(text))
            codes[match.captured(1)] = name;
    }
    ASSERT_GT(sentences.size(), 250U) << "the walk no longer reads the refusals of the sources";
    ASSERT_GT(codes.size(), 30U);

    for (const auto& [words, file] : sentences)
        EXPECT_TRUE(tests.contains(words) || unreachable.contains(words) || awaiting.contains(words))
            << "src/" << file.toStdString() << " refuses with \"" << words.toStdString()
            << "\", which no test expects: add a test that meets it through "
               "its screen or its step, in the tests of its area";
    for (const QString& waiting : awaiting) {
        if (!waiting.front().isUpper() || !waiting.contains(' ') || codes.contains(waiting))
            continue;
        EXPECT_FALSE(tests.contains(waiting))
            << '"' << waiting.toStdString()
            << "\" is met by a test now: take it off the list of those awaiting one";
    }
    std::map<QString, QString> sentenceOf;
    for (const auto& match : named.globalMatch(textOf(root + "runtime/errors/error_recorder.cpp")))
        sentenceOf[match.captured(1)] = match.captured(2);
    for (const auto& [code, file] : codes) {
        if (!sentenceOf.contains(code))
            continue; // a code that the caller holds in a variable, named where it is chosen
        EXPECT_TRUE(tests.contains("ErrorCode::" + code) || tests.contains(sentenceOf[code])
                    || awaiting.contains(code))
            << "src/" << file.toStdString() << " records " << code.toStdString() << " (\""
            << sentenceOf[code].toStdString()
            << "\"), which no test expects: add a test that meets it, in the tests of its area";
    }
}

} // namespace talmira
