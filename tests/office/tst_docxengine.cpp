/*
 * Tests DOCX mail merge. A template written by DocxFixture is loaded into DocxTemplate, records
 * are read from a database table through TableMergeRecords, and DocxMergeWriter writes one letter
 * per record. initTestCase runs one merge of three letters and parses its word/document.xml into
 * m_document. The first three tests inspect that result: values, sections, per-letter headers and
 * footers, unique ids and the package's content types. The remaining tests each build their own
 * template or call a static helper: appendFieldRun, MergeFieldInstruction::parse, templates whose
 * body ends in an unusual way, failure paths, and loading a file that isn't a valid template.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/formats/DocxMergeWriter.h"
#include "platform/formats/DocxTemplate.h"
#include "platform/formats/MergeFieldInstruction.h"
#include "platform/formats/MergeRecords.h"
#include "shared/TestMain.h"
#include "support/DocxFixture.h"

#include <QTest>
#include <pugixml.hpp>
#endif

namespace {

// One record of the merge table. A null QString becomes SQL NULL through the lambda in makeTable.
struct Letter {
    QString adresnaam, plaats, aanhef, memo;
};

// A merge table in a real database file.
bool makeTable(Connection& db, const QString& path, const QList<Letter>& letters) {
    // Opens or creates the database file, then creates the four text columns in the order the
    // INSERT fills them.
    if (!db.open(path, Connection::OpenMode::CreateIfMissing) ||
        !db.executeNative(QStringLiteral("CREATE TABLE \"12tblMerge\"(Adresnaam NTEXT, Plaats NTEXT, Aanhef NTEXT, "
                                         "Memo NTEXT)")))
        return false;
    for (const Letter& l : letters) {
        // A null string is stored as NULL, not as empty text. The second letter's salutation and
        // memo reach the merge as NULL, and the expected output shows them as empty.
        const auto v = [](const QString& s) { return s.isNull() ? Variant::null() : Variant(s); };
        if (!db.execute(QStringLiteral("INSERT INTO [12tblMerge] VALUES(?,?,?,?)"),
                        {v(l.adresnaam), v(l.plaats), v(l.aanhef), v(l.memo)}))
            return false;
    }
    return true;
}

// The text of a paragraph as a reader sees it: line breaks as LF, tabs as TAB.
QString textOf(const pugi::xml_node& paragraph) {
    QString text;
    // A union of three paths: text, line breaks and tabs.
    pugi::xpath_node_set nodes = paragraph.select_nodes(".//w:t | .//w:br | .//w:tab");
    // Sorting puts the union into document order, so the pieces are joined in reading order.
    nodes.sort();
    for (const pugi::xpath_node& n : nodes) {
        const QString name = QString::fromUtf8(n.node().name());
        // Any node other than w:t and w:br is a w:tab.
        text += name == QLatin1String("w:t")    ? QString::fromUtf8(n.node().text().get())
                : name == QLatin1String("w:br") ? QStringLiteral("\n")
                                                : QStringLiteral("\t");
    }
    return text;
}

// The XPath must select attributes; for nodes that aren't attributes, n.attribute() is empty and
// gives an empty string.
QStringList valuesOf(const pugi::xml_node& root, const char* xpath) {
    QStringList values;
    for (const pugi::xpath_node& n : root.select_nodes(xpath))
        values.append(QString::fromUtf8(n.attribute().value()));
    return values;
}

} // namespace

class TestDocxEngine : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the document written in initTestCase, read again by the tests that inspect its
    // package parts.
    QString m_output;
    // Parsed with parse_ws_pcdata, so text nodes made only of spaces are kept.
    pugi::xml_document m_document;

    // The first letter has markup characters, a line feed and a tab; the second has null
    // salutation and memo and non-Latin letters; the third has Cyrillic text and a CRLF.
    QList<Letter> letters() const {
        return {{QStringLiteral("Bakker & Zonen <BV> \"Oost\""), QStringLiteral("Zwolle"),
                 QStringLiteral("heer Jansen"), QStringLiteral("regel een\nregel twee\tna tab")},
                {QStringLiteral("Ωμέγα Ærø Łódź"), QStringLiteral("Århus"), QString(), QString()},
                {QStringLiteral("Москва Трейдинг"), QStringLiteral("Тверь"), QStringLiteral("mevrouw Ivanova"),
                 QStringLiteral("één\r\ntwee")}};
    }

private slots:
    // Template, table, loaded template, opened records, write, parse. Each step needs the one
    // before it.
    void initTestCase() {
        const QString templatePath = m_dir.filePath(QStringLiteral("Brief.dotx"));
        QVERIFY(DocxFixture::write(templatePath, DocxFixture::everyFieldForm()));
        Connection db;
        QVERIFY(makeTable(db, m_dir.filePath(QStringLiteral("Export.db3")), letters()));
        DocxTemplate docx;
        QVERIFY2(docx.load(templatePath), qPrintable(docx.error()));
        TableMergeRecords records;
        QVERIFY(records.open(db, QStringLiteral("12tblMerge")));
        QCOMPARE(records.count(), 3);
        // The third argument is the number of letters to write; here it is all three records.
        DocxMergeWriter writer(docx, records, records.count());
        m_output = m_dir.filePath(QStringLiteral("Mailing.1.docx"));
        QVERIFY2(writer.write(m_output), qPrintable(writer.error()));
        // Keeps whitespace-only text so values such as "Beste " survive parsing.
        QVERIFY(m_document.load_string(DocxFixture::entry(m_output, QStringLiteral("word/document.xml")).constData(),
                                       pugi::parse_default | pugi::parse_ws_pcdata));
    }

    // Each letter is one section that begins on a new page; its paragraphs hold its values.
    void lettersHoldTheirValues() {
        const pugi::xml_node body = m_document.child("w:document").child("w:body");
        QStringList paragraphs;
        for (const pugi::xpath_node& p : body.select_nodes("w:p"))
            paragraphs.append(textOf(p.node()));
        // Seven paragraphs per letter. The second letter's salutation paragraph is wholly empty
        // because an empty value drops its \b and \f text too. The CRLF in the third memo gives
        // one line break.
        const QStringList expected{QStringLiteral("Naam: Bakker & Zonen <BV> \"Oost\""),
                                   QStringLiteral("Plaats: Zwolle"),
                                   QStringLiteral("Beste heer Jansen,"),
                                   QStringLiteral("Onbekend:[]"),
                                   QStringLiteral("Memo:regel een\nregel twee\tna tab"),
                                   QStringLiteral("Pagina 1"),
                                   QString(),
                                   QStringLiteral("Naam: Ωμέγα Ærø Łódź"),
                                   QStringLiteral("Plaats: Århus"),
                                   QString(),
                                   QStringLiteral("Onbekend:[]"),
                                   QStringLiteral("Memo:"),
                                   QStringLiteral("Pagina 1"),
                                   QString(),
                                   QStringLiteral("Naam: Москва Трейдинг"),
                                   QStringLiteral("Plaats: Тверь"),
                                   QStringLiteral("Beste mevrouw Ivanova,"),
                                   QStringLiteral("Onbekend:[]"),
                                   QStringLiteral("Memo:één\ntwee"),
                                   QStringLiteral("Pagina 1"),
                                   QString()};
        QCOMPARE(paragraphs, expected);

        // The value takes the format of the field's first result run: bold from the split instruction.
        const pugi::xpath_node zwolle = body.select_node("//w:r[w:t='Zwolle']");
        QVERIFY(zwolle.node().child("w:rPr").child("w:b"));
        // Accepts the run found either by its whole text or by its prefix; either way it must be
        // italic.
        QVERIFY(body.select_node("//w:r[w:t='Bakker &amp; Zonen &lt;BV&gt; \"Oost\"']/w:rPr/w:i") ||
                body.select_node("//w:r[starts-with(w:t,'Bakker')]/w:rPr/w:i"));
        // Other fields stay fields; no merge field is left.
        QCOMPARE(body.select_nodes("//w:fldSimple[contains(@w:instr,'PAGE')]").size(), size_t(3));
        QCOMPARE(body.select_nodes("//w:fldSimple[contains(@w:instr,'MERGEFIELD')]").size(), size_t(0));
        // No complex-field instruction text is left anywhere in the body.
        QCOMPARE(body.select_nodes("//w:instrText").size(), size_t(0));

        const pugi::xpath_node_set sections = body.select_nodes("//w:sectPr");
        // Three sections: two held in the properties of the paragraph that ends letters 1 and 2,
        // and the body's own final one.
        QCOMPARE(sections.size(), size_t(3));
        QCOMPARE(body.select_nodes("w:p/w:pPr/w:sectPr").size(), size_t(2));
        for (const pugi::xpath_node& s : sections) {
            QCOMPARE(QString::fromUtf8(s.node().child("w:type").attribute("w:val").value()),
                     QStringLiteral("nextPage"));
            // Each section keeps the template's page width and starts a new page.
            QCOMPARE(QString::fromUtf8(s.node().child("w:pgSz").attribute("w:w").value()), QStringLiteral("11906"));
        }
    }

    // The header and the footer have fields: every letter has its own, referred to from its section.
    void headersAndFootersPerLetter() {
        const pugi::xml_node body = m_document.child("w:document").child("w:body");
        const QStringList headerIds = valuesOf(body, "//w:sectPr/w:headerReference/@r:id");
        const QStringList footerIds = valuesOf(body, "//w:sectPr/w:footerReference/@r:id");
        // One header reference per section.
        QCOMPARE(headerIds.size(), 3);
        // The three letters use three distinct header parts and three distinct footer parts.
        QCOMPARE(QSet<QString>(headerIds.begin(), headerIds.end()).size(), 3);
        QCOMPARE(QSet<QString>(footerIds.begin(), footerIds.end()).size(), 3);

        pugi::xml_document rels;
        QVERIFY(rels.load_string(DocxFixture::entry(m_output, QStringLiteral("word/_rels/document.xml.rels"))));
        pugi::xml_document types;
        QVERIFY(types.load_string(DocxFixture::entry(m_output, QStringLiteral("[Content_Types].xml"))));
        const QList<Letter> all = letters();
        for (int i = 0; i < 3; ++i) {
            // A header names its letter's adresnaam and a footer names its plaats, so each part
            // must hold the values of its own letter.
            for (const auto& [id, text] : {std::pair{headerIds.at(i), QStringLiteral("Kop ") + all.at(i).adresnaam},
                                           std::pair{footerIds.at(i), QStringLiteral("Voet ") + all.at(i).plaats}}) {
                // Looks the relationship Id up in document.xml.rels to find the part file.
                const QString target =
                    QString::fromUtf8(rels.select_node(QStringLiteral("//*[@Id='%1']").arg(id).toUtf8().constData())
                                          .node()
                                          .attribute("Target")
                                          .value());
                QVERIFY2(!target.isEmpty(), qPrintable(id));
                pugi::xml_document part;
                QVERIFY(part.load_string(DocxFixture::entry(m_output, QStringLiteral("word/") + target).constData(),
                                         pugi::parse_default | pugi::parse_ws_pcdata));
                QCOMPARE(textOf(part.document_element()), text);
                // Each new part must have a PartName entry in [Content_Types].xml.
                QVERIFY(
                    types.select_node(QStringLiteral("//*[@PartName='/word/%1']").arg(target).toUtf8().constData()));
            }
        }
    }

    // What must be unique in a document is, and the result is a document without a data source.
    void aDocumentOfItsOwn() {
        const pugi::xml_node body = m_document.child("w:document").child("w:body");
        // Drawing ids, bookmark ids and paragraph ids appear once per letter and must be three
        // distinct values each.
        for (const char* xpath : {"//wp:docPr/@id", "//w:bookmarkStart/@w:id", "//@w14:paraId"}) {
            const QStringList ids = valuesOf(body, xpath);
            QCOMPARE(ids.size(), 3);
            QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 3);
        }
        // Bookmark starts and ends pair by id in the same order.
        QCOMPARE(valuesOf(body, "//w:bookmarkStart/@w:id"), valuesOf(body, "//w:bookmarkEnd/@w:id"));

        const QByteArray types = DocxFixture::entry(m_output, QStringLiteral("[Content_Types].xml"));
        // The content type is switched from template to document.
        QVERIFY(types.contains("wordprocessingml.document.main+xml"));
        QVERIFY(!types.contains("template.main+xml"));
        const QByteArray settings = DocxFixture::entry(m_output, QStringLiteral("word/settings.xml"));
        // The mail-merge settings are removed, while other settings such as defaultTabStop are
        // kept.
        QVERIFY(!settings.contains("mailMerge"));
        QVERIFY(settings.contains("defaultTabStop"));
    }

    void fieldRun_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("run");
        // Every text piece is written with xml:space="preserve".
        const QString t = QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t>");
        // An empty value writes no run at all, not even its before and after text.
        QTest::newRow("empty value: nothing, not even \\b") << "Beste "
                                                            << ","
                                                            << ""
                                                            << "";
        QTest::newRow("plain") << ""
                               << ""
                               << "Jansen"
                               << "<w:r><B/>" + t.arg("Jansen") + "</w:r>";
        // The before text, the value and the after text are separate w:t elements inside one run.
        QTest::newRow("\\b and \\f around") << "Beste "
                                            << ","
                                            << "Jan"
                                            << "<w:r><B/>" + t.arg("Beste ") + t.arg("Jan") + t.arg(",") + "</w:r>";
        // &, <, > and " are escaped as entities.
        QTest::newRow("markup escaped") << ""
                                        << ""
                                        << "a&b<c>\"d\""
                                        << "<w:r><B/>" + t.arg("a&amp;b&lt;c&gt;&quot;d&quot;") + "</w:r>";
        // LF, CRLF and a lone CR each give one w:br; CRLF gives one break, not two.
        QTest::newRow("line feed, CR LF, lone CR") << ""
                                                   << ""
                                                   << "a\nb\r\nc\rd"
                                                   << "<w:r><B/>" + t.arg("a") + "<w:br/>" + t.arg("b") + "<w:br/>" +
                                                          t.arg("c") + "<w:br/>" + t.arg("d") + "</w:r>";
        QTest::newRow("tab") << ""
                             << ""
                             << "a\tb"
                             << "<w:r><B/>" + t.arg("a") + "<w:tab/>" + t.arg("b") + "</w:r>";
        // Control characters such as 0x01 and 0x1F are left out.
        QTest::newRow("control characters left out") << ""
                                                     << ""
                                                     << QStringLiteral("a\x01\x1F"
                                                                       "b")
                                                     << "<w:r><B/>" + t.arg("ab") + "</w:r>";
        QTest::newRow("non-Latin letters") << ""
                                           << ""
                                           << "Žluťoučký 東京"
                                           << "<w:r><B/>" + t.arg("Žluťoučký 東京") + "</w:r>";
    }

    void fieldRun() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, value);
        QFETCH(QString, run);
        // Members: name, before text, after text and run properties. The last is written verbatim
        // right after <w:r>, as the expected runs show.
        MergeFieldSlot field{QStringLiteral("X"), before.toUtf8(), after.toUtf8(), QByteArray("<B/>")};
        QByteArray out;
        // The namespace prefix is passed in and is put in front of each element name.
        DocxMergeWriter::appendFieldRun(out, "w:", field, value.toUtf8());
        QCOMPARE(QString::fromUtf8(out), run);
    }

    void instruction_data() {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Leading and trailing spaces around the keyword and the name are ignored.
        QTest::newRow("plain") << " MERGEFIELD Plaats " << true << "Plaats"
                               << ""
                               << "";
        // The keyword matches regardless of case, the name is kept as written, and the \* switch
        // doesn't become part of the name.
        QTest::newRow("lower case, format switch") << "mergefield plaats \\* MERGEFORMAT" << true << "plaats"
                                                   << ""
                                                   << "";
        QTest::newRow("quoted name") << " MERGEFIELD \"Extra veld\" " << true << "Extra veld"
                                     << ""
                                     << "";
        // The quoted arguments of \b and \f become the before and after texts.
        QTest::newRow("\\b and \\f") << " MERGEFIELD Tav \\b \"T.a.v. \" \\f \" (intern)\"" << true << "Tav"
                                     << "T.a.v. "
                                     << " (intern)";
        // A backslash-escaped quote inside quoted text becomes a plain quote.
        QTest::newRow("quote inside a text") << " MERGEFIELD Naam \\b \"\\\"Naam\\\": \"" << true << "Naam"
                                             << "\"Naam\": "
                                             << "";
        // Any other field type is not a merge field and has an empty name.
        QTest::newRow("another field") << " PAGE \\* MERGEFORMAT " << false << ""
                                       << ""
                                       << "";
        // The keyword without a name is not taken as a merge field.
        QTest::newRow("no name") << " MERGEFIELD " << false << ""
                                 << ""
                                 << "";
    }

    void instruction() {
        QFETCH(QString, instruction);
        const MergeFieldInstruction parsed = MergeFieldInstruction::parse(instruction);
        QTEST(parsed.isMergeField, "merge");
        QTEST(parsed.name, "name");
        QTEST(parsed.before, "before");
        QTEST(parsed.after, "after");
    }

    // A template whose body ends in a table, and one without section properties, still give a section per letter.
    void sectionBreakWhereTheBodyEndsOtherwise_data() {
        // Each row's XML replaces word/document.xml in the letter template.
        QTest::addColumn<QString>("document");
        const QString head = QStringLiteral(
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
        // The body's content ends in a table, so there is no final paragraph to carry letter 1's
        // section.
        QTest::newRow("body ends in a table")
            << head + "<w:p><w:fldSimple w:instr=\"MERGEFIELD Plaats\"/></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr>"
                      "</w:tbl><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
        QTest::newRow("no section properties")
            << head + "<w:p><w:fldSimple w:instr=\"MERGEFIELD Plaats\"/></w:p></w:body></w:document>";
        // The last paragraph already has properties with run properties and a tracked change, and
        // its section type is continuous.
        QTest::newRow("last paragraph with a tracked change")
            << head + "<w:p><w:pPr><w:jc w:val=\"left\"/><w:rPr><w:b/></w:rPr><w:pPrChange w:id=\"1\"><w:pPr/>"
                      "</w:pPrChange></w:pPr><w:fldSimple w:instr=\"MERGEFIELD Plaats\"/></w:p>"
                      "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr></w:body></w:document>";
    }

    void sectionBreakWhereTheBodyEndsOtherwise() {
        QFETCH(QString, document);
        DocxFixture::Parts parts = DocxFixture::letterTemplate(QString());
        parts.insert(QStringLiteral("word/document.xml"), document.toUtf8());
        QTemporaryDir dir;
        QVERIFY(DocxFixture::write(dir.filePath(QStringLiteral("t.dotx")), parts));
        Connection db;
        // Two records; only Plaats is used by the field.
        QVERIFY(makeTable(db, dir.filePath(QStringLiteral("m.db3")), {{"A", "Assen", "", ""}, {"B", "Breda", "", ""}}));
        DocxTemplate docx;
        QVERIFY2(docx.load(dir.filePath(QStringLiteral("t.dotx"))), qPrintable(docx.error()));
        TableMergeRecords records;
        QVERIFY(records.open(db, QStringLiteral("12tblMerge")));
        DocxMergeWriter writer(docx, records, 2);
        QVERIFY(writer.write(dir.filePath(QStringLiteral("out.docx"))));
        pugi::xml_document out;
        QVERIFY(out.load_string(
            DocxFixture::entry(dir.filePath(QStringLiteral("out.docx")), QStringLiteral("word/document.xml"))));
        const pugi::xml_node body = out.child("w:document").child("w:body");
        // Letter 1 ends in a paragraph that carries its section; the body ends in the last letter's.
        const pugi::xpath_node inner = body.select_node("w:p/w:pPr/w:sectPr");
        QVERIFY(inner);
        // The inserted break is a new page even when the template's section says continuous.
        QCOMPARE(QString::fromUtf8(inner.node().child("w:type").attribute("w:val").value()),
                 QStringLiteral("nextPage"));
        // The sectPr must be the last child of the paragraph properties, or come just before a
        // w:pPrChange.
        QVERIFY(!inner.node().next_sibling() || QByteArray(inner.node().next_sibling().name()) == "w:pPrChange");
        QCOMPARE(QByteArray(body.last_child().name()), QByteArray("w:sectPr"));
        // One field value per letter.
        QCOMPARE(body.select_nodes("//w:t").size(), size_t(2));
    }

    // Cancelled, unwritable or short of records: false, and nothing at the path.
    void failuresLeaveNothing() {
        QTemporaryDir dir;
        QVERIFY(DocxFixture::write(dir.filePath(QStringLiteral("t.dotx")), DocxFixture::everyFieldForm()));
        Connection db;
        QVERIFY(makeTable(db, dir.filePath(QStringLiteral("m.db3")), letters()));
        DocxTemplate docx;
        QVERIFY(docx.load(dir.filePath(QStringLiteral("t.dotx"))));
        const QString path = dir.filePath(QStringLiteral("out.docx"));

        TableMergeRecords records;
        QVERIFY(records.open(db, QStringLiteral("12tblMerge")));
        DocxMergeWriter cancelled(docx, records, 3);
        // Returning false once i reaches 1 stops the write after the first letter.
        cancelled.setLetterWritten([](qint64 i, qint64) { return i < 1; });
        QVERIFY(!cancelled.write(path));
        QCOMPARE(cancelled.failure(), DocxMergeWriter::Failure::Cancelled);

        // Each writer gets a freshly opened record set.
        QVERIFY(records.open(db, QStringLiteral("12tblMerge")));
        // Four letters are asked for but the table has three rows.
        DocxMergeWriter tooMany(docx, records, 4);
        QVERIFY(!tooMany.write(path));
        QCOMPARE(tooMany.failure(), DocxMergeWriter::Failure::Records);

        // A file named "map" stands where the output path needs a directory, so the write can't
        // create its file.
        QVERIFY(DocxFixture::writeFile(dir.filePath(QStringLiteral("map"))));
        QVERIFY(records.open(db, QStringLiteral("12tblMerge")));
        DocxMergeWriter unwritable(docx, records, 3);
        QVERIFY(!unwritable.write(dir.filePath(QStringLiteral("map/out.docx"))));
        QCOMPARE(unwritable.failure(), DocxMergeWriter::Failure::Write);

        // No temporary file left beside either path.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*out*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void noPackageNoMainDocument() {
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("text.dotx"));
        // A plain text file with a .dotx name isn't a package; load fails and sets some error
        // text.
        QVERIFY(DocxFixture::writeFile(text, "Geen sjabloon"));
        DocxTemplate docx;
        QVERIFY(!docx.load(text));
        QVERIFY(!docx.error().isEmpty());

        // A package without word/document.xml fails with this exact message.
        DocxFixture::Parts parts = DocxFixture::letterTemplate(QStringLiteral("<w:p/>"));
        parts.remove(QStringLiteral("word/document.xml"));
        QVERIFY(DocxFixture::write(dir.filePath(QStringLiteral("leeg.dotx")), parts));
        QVERIFY(!docx.load(dir.filePath(QStringLiteral("leeg.dotx"))));
        QCOMPARE(docx.error(), QStringLiteral("the package holds no main document"));
    }
};

QUORVEL_TEST_MAIN(TestDocxEngine)
#include "tst_docxengine.moc"
