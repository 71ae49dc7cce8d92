// The translator's output text, its parameter slots and inlined literals, statement shapes and the
// errors for statements it cannot read. What the output does when it runs is in OracleBehaviour_test.
#include "sql/Translator.h"

#include <gtest/gtest.h>

#include <string>

#include "sql/Error.h"
#include "sql/SqlLexer.h"

namespace {

using sql::Dialect;
using sql::Translate;
using sql::Value;

sql::Shape ShapeOf(std::string_view s) {
  sql::Shape sh;
  sql::ScanShape(s, sh);
  return sh;
}

std::string Lite(std::string_view s) {
  return Translate(s).text;
}
std::string Pg(std::string_view s) {
  return Translate(s, Dialect::PostgreSQL).text;
}

TEST(TranslatorShape, IgnoresLayoutCommentsAndTheCaseOfNames) {
  EXPECT_EQ(ShapeOf("select a.x from T a where a.y = 1").key,
            ShapeOf("SELECT  A.X\n FROM t A -- remark\n WHERE a.Y=/* c */7").key);
  EXPECT_NE(ShapeOf("select \"A\" from t").key, ShapeOf("select \"a\" from t").key);
  EXPECT_NE(ShapeOf("select a from t").key, ShapeOf("select ab from t").key);
  EXPECT_NE(ShapeOf("select a b from t").key, ShapeOf("select ab from t").key);
  // A translation depends on the kind of a literal, so the kinds must give different shapes.
  EXPECT_NE(ShapeOf("select 1 from t where s = 1").key, ShapeOf("select 1 from t where s = '1'").key);
  EXPECT_NE(ShapeOf("select 1 from t where s = ''").key, ShapeOf("select 1 from t where s = 'x'").key);
  EXPECT_EQ(ShapeOf("select 1 from t where a <> 1").key, ShapeOf("select 1 from t where a != 1").key);
  EXPECT_EQ(ShapeOf("select 1 from t where a.b(+) = 1").key,
            ShapeOf("select 1 from t where a.b ( + ) = 1").key);
  // Integer arithmetic stays the engine's, so integers and fractions give different shapes.
  EXPECT_NE(ShapeOf("select lngID + 1 from t").key, ShapeOf("select lngID + 1.5 from t").key);
  EXPECT_EQ(ShapeOf("select lngID + 1 from t").key, ShapeOf("select lngID + 2.00 from t").key);
  EXPECT_EQ(ShapeOf("select lngID + 1 from t").key, ShapeOf("select lngID + 1e3 from t").key);
  EXPECT_EQ(ShapeOf("select a + 0.5 from t").key, ShapeOf("select a + 1e-3 from t").key);
}

TEST(TranslatorShape, TheParserTellsIntegersFromFractionsAsTheShapeDoes) {
  const std::string sql =
      "SELECT 0, 5, 5.00, 007, 2.5, .5, 5., 1e3, 1.5e1, 2.5e-1, 123456789012345678, 1234567890123456789, "
      "9223372036854775808, 12345678901234567890, 1.0000000000000000001, 9007199254740993.5, 0.000, "
      "123456789012345.6, 1E-400 FROM DUAL";
  std::vector<sql::lex::Token> tokens;
  sql::lex::Tokenize(sql, tokens);
  int numbers = 0;
  for (const sql::lex::Token& t : tokens) {
    if (t.t != sql::lex::T::Number) continue;
    ++numbers;
    EXPECT_EQ(sql::lex::IntegerLiteral(sql, t), sql::lex::LiteralValue(sql, t).type() == sql::Type::Integer)
        << sql.substr(t.pos, t.len);
  }
  EXPECT_EQ(numbers, 19);
}

TEST(TranslatorShape, RefusesANumberBeyondTheRangeOfDoubles) {
  for (const char* sql : {"SELECT 1e99999 FROM DUAL", "SELECT -1E400 FROM DUAL"}) {
    try {
      ShapeOf(sql);
      ADD_FAILURE() << sql;
    } catch (const sql::Error& e) {
      EXPECT_EQ(std::string(e.what()),
                "ORA-01426: numeric overflow at position " + std::to_string(e.Position()));
      EXPECT_EQ(e.Position(), sql[7] == '-' ? 8 : 7);
    }
    EXPECT_THROW(Translate(sql), sql::Error) << sql;
  }
  EXPECT_EQ(ShapeOf("SELECT 1e-99999, 1.7e308 FROM DUAL").literals,
            (std::vector<Value>{Value(0), Value(1.7e308)}));
}

TEST(TranslatorShape, GivesTheLiteralsInTextOrder) {
  sql::Shape sh = ShapeOf(
      "SELECT 'it''s', '', 5, 5.00, 2.5, .5, 1e3, 12345678901234567890, -7, '日期' FROM t WHERE x = 'a'");
  ASSERT_EQ(sh.literals.size(), 11u);
  EXPECT_EQ(sh.literals[0], Value("it's"));
  EXPECT_TRUE(sh.literals[1].IsNull());
  EXPECT_EQ(sh.literals[2], Value(5));
  EXPECT_EQ(sh.literals[3], Value(5));  // integral: written into a text column as '5'
  EXPECT_EQ(sh.literals[4], Value(2.5));
  EXPECT_EQ(sh.literals[5], Value(0.5));
  EXPECT_EQ(sh.literals[6], Value(1000));
  EXPECT_EQ(sh.literals[7].type(), sql::Type::Double);
  EXPECT_EQ(sh.literals[8], Value(7));  // the sign is an operator of its own
  EXPECT_EQ(sh.literals[9], Value("日期"));
  EXPECT_EQ(sh.literals[10], Value("a"));
  EXPECT_NE(sh.key.find("- "), std::string::npos);
}

TEST(TranslatorShape, NumbersTheLiteralsAsTranslateDoes) {
  // Whatever Translate lifts or inlines must be the Shape's literal at that index.
  const char* statements[] = {
      "SELECT ProjFinal.lngClassID2 As ID,Decode(nvl(Ltrim(ProjFinal.strFinalDate),'0'),'0',' ','√') As "
      "\"决算\","
      " Max(a || 'x') FROM ProjFinal, Class2 WHERE Class2.lngClassID = ProjFinal.lngClassID2(+) AND "
      "ProjFinal.bytProjectType(+) = 3 AND Class2.strClassCode LIKE '01-%' Order By 3 Desc",
      "UPDATE ProjFinal SET strNote = '', dblAmount = 12.5 WHERE lngClassID2 IN (1, 2, 3)",
  };
  for (const char* s : statements) {
    sql::Shape sh = ShapeOf(s);
    sql::Translation t = Translate(s);
    for (int slot : t.slots) {
      ASSERT_GE(slot, 0);
      ASSERT_LT(slot, static_cast<int>(sh.literals.size()));
    }
    for (auto& [index, value] : t.inlined) EXPECT_EQ(sh.literals.at(index), value) << s;
  }
}

TEST(TranslatorShape, ReportsLexicalErrorsWithTheirPosition) {
  struct Case {
    const char* sql;
    int pos;
  } cases[] = {
      {"select 'abc from t", 7}, {"select a from t where b = ?", 26}, {"select \"abc from t", 7},
      {"select a /* open", 9},   {"select a | b from t", 9},
  };
  for (const auto& c : cases) {
    try {
      ShapeOf(c.sql);
      ADD_FAILURE() << c.sql;
    } catch (const sql::Error& e) {
      EXPECT_EQ(e.Position(), c.pos) << c.sql;
      EXPECT_NE(std::string(e.what()).find("position " + std::to_string(c.pos)), std::string::npos)
          << e.what();
    }
    EXPECT_THROW(Translate(c.sql), sql::Error) << c.sql;
  }
}

struct TextCase {
  const char* oracle;
  const char* sqlite;
};

void ExpectTexts(const TextCase* b, const TextCase* e) {
  for (; b != e; ++b) EXPECT_EQ(Lite(b->oracle), b->sqlite) << b->oracle;
}

TEST(TranslatorText, RewritesOuterJoinsAsLeftJoins) {
  const TextCase cases[] = {
      // (+) on the right and on the left of '='.
      {"SELECT a.x, b.y FROM A a, B b WHERE a.id = b.id(+)",
       "SELECT a.x, b.y FROM A a LEFT JOIN B b ON a.id = b.id"},
      {"SELECT a.x FROM B b, A a WHERE b.id(+) = a.id AND a.k = 1",
       "SELECT a.x FROM A a LEFT JOIN B b ON b.id = a.id WHERE a.k = ?"},
      // Several conditions on one outer table, a constant one among them, in parentheses.
      {"SELECT A.x FROM A, B WHERE (A.id = B.id(+) AND A.k = B.k(+)) AND B.flag(+) = 1 AND B.v IS NULL",
       "SELECT A.x FROM A LEFT JOIN B ON A.id = B.id AND A.k = B.k AND B.flag = ? WHERE B.v IS NULL"},
      // A chain: B outer to A, C outer to B, written in another order.
      {"SELECT 1 FROM C, B, A WHERE C.bid(+) = B.id AND B.aid(+) = A.id",
       "SELECT 1 AS \"1\" FROM A LEFT JOIN B ON B.aid = A.id LEFT JOIN C ON C.bid = B.id"},
      // A derived table as the outer one.
      {"SELECT c.x FROM Class2 c, (SELECT id, SUM(v) AS s FROM T GROUP BY id) d WHERE d.id(+) = c.id",
       "SELECT c.x FROM Class2 c LEFT JOIN (SELECT id, ora_sum(v) AS s FROM T GROUP BY id) d ON d.id = c.id"},
      // A table aliased like another table's name, and an outer table the others do not name.
      {"SELECT 1 v FROM Class2, Class2 c2, B WHERE Class2.id = c2.pid AND B.flag(+) = 1",
       "SELECT ? AS v FROM Class2, Class2 c2 LEFT JOIN B ON B.flag = ? WHERE Class2.id = c2.pid"},
      // Outer-joined to DUAL, which Oracle reads as a table of one row.
      {"SELECT B.x FROM DUAL, B WHERE B.flag(+) = 1",
       "SELECT B.x FROM (SELECT 'X' AS DUMMY) DUAL LEFT JOIN B ON B.flag = ?"},
      // One table only: nothing to join to.
      {"SELECT x FROM B WHERE B.flag(+) = 1", "SELECT x FROM B WHERE B.flag = ?"},
      // (+) inside a subquery belongs to the subquery.
      {"SELECT x FROM A WHERE EXISTS (SELECT 1 FROM B, C WHERE B.id = C.id(+) AND B.a = A.id)",
       "SELECT x FROM A WHERE EXISTS (SELECT ? FROM B LEFT JOIN C ON B.id = C.id WHERE B.a = A.id)"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, MovesLiteralSlotsWithTheirConditions) {
  sql::Translation t =
      Translate("SELECT a.x FROM A a, B b WHERE a.k = 'k' AND a.id = b.id(+) AND b.f(+) = 'f'");
  EXPECT_EQ(t.text, "SELECT a.x FROM A a LEFT JOIN B b ON a.id = b.id AND b.f = ? WHERE a.k = ?");
  EXPECT_EQ(t.slots, (std::vector<int>{1, 0}));
}

TEST(TranslatorText, WritesOracleFunctions) {
  const TextCase cases[] = {
      {"SELECT Decode(a, 1, 'x', 2, 'y', 'z') v FROM t",
       "SELECT CASE a WHEN ? THEN ? WHEN ? THEN ? ELSE ? END AS v FROM t"},
      {"SELECT Decode(Ltrim(strFinalDate), Null, 'no', 'yes') v FROM t",
       "SELECT CASE WHEN ora_ltrim(strFinalDate) IS NULL THEN ? ELSE ? END AS v FROM t"},
      {"SELECT Decode(a, b, 1) v FROM t", "SELECT CASE WHEN a IS b THEN ? END AS v FROM t"},
      {"SELECT Decode(a, '', 1, 0) v FROM t", "SELECT CASE WHEN a IS NULL THEN ? ELSE ? END AS v FROM t"},
      {"SELECT NVL(a, 0) v, NVL2(a, 1, 2) w FROM t",
       "SELECT coalesce(a, ?) AS v, CASE WHEN a IS NOT NULL THEN ? ELSE ? END AS w FROM t"},
      {"SELECT a || ' ' || b v FROM t", "SELECT ora_concat(ora_concat(a, ?), b) AS v FROM t"},
      {"SELECT To_char(x, '990.00') v, To_Number(s) w, Substr(s, 2) y FROM t",
       "SELECT ora_to_char(x, ?) AS v, ora_to_number(s) AS w, ora_substr(s, ?) AS y FROM t"},
      {"SELECT Upper(s) v, LENGTH(s) w, Sign(x) y, Round(x, 2) z, Mod(x, 3) m, Abs(x) b FROM t",
       "SELECT upper(s) AS v, ora_length(s) AS w, ora_sign(x) AS y, ora_round(x, ?) AS z, ora_mod(x, ?) AS "
       "m, "
       "abs(x) AS b FROM t"},
      {"SELECT Greatest(a, b) v, Least(a, b, c) w FROM t",
       "SELECT ora_greatest(a, b) AS v, ora_least(a, b, c) AS w FROM t"},
      {"SELECT Count(*) n, Count(DISTINCT a) d, Sum(dblAmount) s FROM t",
       "SELECT count(*) AS n, count(DISTINCT a) AS d, ora_sum(dblAmount) AS s FROM t"},
      // Sums of integers stay the engine's; others are decimal.
      {"SELECT Sum(lngQty) s, Avg(intLevel) a, Sum(DISTINCT Amount) d, Avg(dblAmount) b FROM t",
       "SELECT sum(lngQty) AS s, avg(intLevel) AS a, ora_sum(DISTINCT Amount) AS d, ora_avg(dblAmount) AS b "
       "FROM t"},
      {"SELECT CASE WHEN a = 1 THEN 'x' ELSE 'y' END v, CASE a WHEN 1 THEN 2 END w FROM t",
       "SELECT CASE WHEN a = ? THEN ? ELSE ? END AS v, CASE a WHEN ? THEN ? END AS w FROM t"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, ConvertsTextComparedWithNumbers) {
  const TextCase cases[] = {
      {"SELECT 1 v FROM Setting WHERE strSetting = 5",
       "SELECT ? AS v FROM Setting WHERE ora_to_number(strSetting) = ?"},
      {"SELECT 1 v FROM t WHERE lngID = '5'", "SELECT ? AS v FROM t WHERE lngID = ora_to_number(?)"},
      {"SELECT 1 v FROM t WHERE strA = strB AND lngA = dblB AND strA = 'x'",
       "SELECT ? AS v FROM t WHERE strA = strB AND lngA = dblB AND strA = ?"},
      {"SELECT 1 v FROM t WHERE strCode IN (1, 2) AND lngID IN ('3', 4)",
       "SELECT ? AS v FROM t WHERE ora_to_number(strCode) IN (?, ?) AND lngID IN (ora_to_number(?), ?)"},
      {"SELECT 1 v FROM t WHERE strCode BETWEEN 1 AND 9",
       "SELECT ? AS v FROM t WHERE ora_to_number(strCode) BETWEEN ? AND ?"},
      {"SELECT 1 v FROM t WHERE strCode IN (SELECT lngID FROM u)",
       "SELECT ? AS v FROM t WHERE ora_to_number(strCode) IN (SELECT lngID FROM u)"},
      {"SELECT Decode(strCostMethod, 1, 'a', 'b') v FROM t",
       "SELECT CASE ora_to_number(strCostMethod) WHEN ? THEN ? ELSE ? END AS v FROM t"},
      // The decimal functions read a text as TO_NUMBER does.
      {"SELECT strSetting + 1 v, Sum(strSetting) w FROM t",
       "SELECT ora_add(strSetting, ?) AS v, ora_sum(strSetting) AS w FROM t"},
      // Unknown types (aliases of other tables' expressions) are left to the engine.
      {"SELECT 1 v FROM t WHERE Amount = '5'", "SELECT ? AS v FROM t WHERE Amount = ?"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, ComputesInDecimalExceptOnIntegers) {
  const TextCase cases[] = {
      {"SELECT a / b v, dblA / lngB w, lngA * 2 / 3 x FROM t",
       "SELECT ora_div(a, b) AS v, ora_div(dblA, lngB) AS w, ora_div(lngA * ?, ?) AS x FROM t"},
      {"SELECT dblA + 0.1 v, dblA - lngB w, dblA * 2 x, Amount + 1 y FROM t",
       "SELECT ora_add(dblA, ?) AS v, ora_sub(dblA, lngB) AS w, ora_mul(dblA, ?) AS x, ora_add(Amount, ?) AS "
       "y "
       "FROM t"},
      // Integer columns, integer literals and counts: the engine's exact integer arithmetic.
      {"SELECT lngID + 1 v, intLevel - 1 w, bytType * 2 x, Count(*) + Length(strA) y, -lngID z FROM t",
       "SELECT lngID + ? AS v, intLevel - ? AS w, bytType * ? AS x, count(*) + ora_length(strA) AS y, -lngID "
       "AS z FROM t"},
      // A value of several results is an integer only when every result is one.
      {"SELECT Nvl(lngA, 0) + 1 v, Nvl(Amount, 0) + 1 w, Decode(a, 1, lngB, 0) * 2 x, Decode(a, 1, lngB, "
       "dblC) * 2 "
       "y, CASE WHEN a = 1 THEN 1 ELSE 0.5 END + 1 z FROM t",
       "SELECT coalesce(lngA, ?) + ? AS v, ora_add(coalesce(Amount, ?), ?) AS w, CASE a WHEN ? THEN lngB "
       "ELSE ? END "
       "* ? AS x, ora_mul(CASE a WHEN ? THEN lngB ELSE dblC END, ?) AS y, ora_add(CASE WHEN a = ? THEN ? "
       "ELSE ? END, "
       "?) AS z FROM t"},
      // A fraction is another shape than an integer, so it never shares the integer's translation.
      {"SELECT lngID + 1.5 v, intLevel * 0.1 w FROM t",
       "SELECT ora_add(lngID, ?) AS v, ora_mul(intLevel, ?) AS w FROM t"},
      {"SELECT To_Date('2024-03-01','YYYY-MM-DD') - To_Date(strDate,'YYYY-MM-DD') v FROM t",
       "SELECT (julianday(ora_to_date(?, ?)) - julianday(ora_to_date(strDate, ?))) AS v FROM t"},
      {"SELECT dtmDate1 + 1 v, 2 + SYSDATE w, dtmDate1 - 0.5 x FROM t",
       "SELECT datetime(julianday(dtmDate1) + ?) AS v, datetime(julianday(datetime('now','localtime')) + ?) "
       "AS w, "
       "datetime(julianday(dtmDate1) - ?) AS x FROM t"},
      {"SELECT -a v, a - -b w, -(a + b) x FROM t",
       "SELECT -a AS v, ora_sub(a, -b) AS w, -ora_add(a, b) AS x FROM t"},
      {"SELECT (a + b) * c v, a - (b - c) w, a * (b / c) x FROM t",
       "SELECT ora_mul(ora_add(a, b), c) AS v, ora_sub(a, ora_sub(b, c)) AS w, ora_mul(a, ora_div(b, c)) AS "
       "x "
       "FROM t"},
      {"SELECT -(lngA + lngB) v, (lngA + lngB) * lngC w FROM t",
       "SELECT -(lngA + lngB) AS v, (lngA + lngB) * lngC AS w FROM t"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, RewritesStatementsSQLiteReadsDifferently) {
  const TextCase cases[] = {
      {"DELETE ProjectFundIn WHERE lngDetailID=5", "DELETE FROM ProjectFundIn WHERE lngDetailID = ?"},
      {"Delete From ProjFinalFixed a Where a.lngRowID = 1",
       "DELETE FROM ProjFinalFixed AS a WHERE a.lngRowID = ?"},
      {"UPDATE ProjFinal SET ProjFinal.strFinalDate = ' ', dblAmount = 0 WHERE lngClassID2 = 1",
       "UPDATE ProjFinal SET strFinalDate = ?, dblAmount = ? WHERE lngClassID2 = ?"},
      {"UPDATE ProjFinal p SET p.dblAmount = 1 WHERE p.lngClassID2 = 2",
       "UPDATE ProjFinal AS p SET dblAmount = ? WHERE p.lngClassID2 = ?"},
      {"INSERT INTO ProjFinalCost SELECT 5 AS lngClassID2, lngBuildCostID FROM BuildCost",
       "INSERT INTO ProjFinalCost SELECT ? AS lngClassID2, lngBuildCostID FROM BuildCost"},
      {"INSERT INTO ListCond (lngListID,strPath) VALUES(1,'日期')",
       "INSERT INTO ListCond (lngListID, strPath) VALUES (?, ?)"},
      {"INSERT INTO T (SELECT a FROM U)", "INSERT INTO T SELECT a FROM U"},
      {"SELECT 1 x FROM DUAL", "SELECT ? AS x"},
      {"SELECT a FROM t MINUS SELECT a FROM u INTERSECT SELECT a FROM v UNION ALL SELECT a FROM w",
       "SELECT a FROM t EXCEPT SELECT a FROM u INTERSECT SELECT a FROM v UNION ALL SELECT a FROM w"},
      {"SELECT a FROM t WHERE s LIKE 'a\\_%' ESCAPE '\\' AND NOT EXISTS (SELECT 1 FROM u WHERE u.a = t.a)",
       "SELECT a FROM t WHERE s LIKE ? ESCAPE ? AND NOT (EXISTS (SELECT ? FROM u WHERE u.a = t.a))"},
      {"SELECT a FROM t WHERE NOT LTRIM(s) IS NULL AND a NOT IN (1) AND b NOT BETWEEN 1 AND 2 AND c NOT LIKE "
       "'x'",
       "SELECT a FROM t WHERE NOT (ora_ltrim(s) IS NULL) AND a NOT IN (?) AND b NOT BETWEEN ? AND ? AND c "
       "NOT LIKE ?"},
      {"SELECT a FROM t WHERE a = 1 OR b = 2 AND (c = 3 OR d = 4)",
       "SELECT a FROM t WHERE a = ? OR b = ? AND (c = ? OR d = ?)"},
      {"select a from t left outer join u on t.id = u.id inner join v using (id) cross join w",
       "SELECT a FROM t LEFT JOIN u ON t.id = u.id JOIN v USING (id) CROSS JOIN w"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, KeepsNamesAndNamesUnaliasedItems) {
  const TextCase cases[] = {
      {"SELECT ProjectFundIn.strDate 日期, strBookNo AS 编号, ' ' As \"停用\", 0 As \"1~\" FROM "
       "ProjectFundIn",
       "SELECT ProjectFundIn.strDate AS \"日期\", strBookNo AS \"编号\", ? AS \"停用\", ? AS \"1~\" FROM "
       "ProjectFundIn"},
      // Items that are not plain columns are named after their text, with their literals written in.
      {"SELECT Max(Project.strProjectCode), rtrim(x) || '元', '', a.b FROM Project",
       "SELECT max(Project.strProjectCode) AS \"Max(Project.strProjectCode)\", ora_concat(ora_rtrim(x), "
       "'元') AS "
       "\"rtrim(x)||'元'\", NULL AS \"''\", a.b FROM Project"},
      {"SELECT CASE WHEN a = 1 THEN \"q\" END FROM t",
       "SELECT CASE WHEN a = 1 THEN \"q\" END AS \"CASE WHEN a=1 THEN \"\"q\"\" END\" FROM t"},
      // Names that are SQLite keywords are quoted.
      {"SELECT t.Key, Plan FROM Template t", "SELECT t.\"Key\", \"Plan\" FROM Template t"},
      {"SELECT a FROM t ORDER BY 合计 DESC, 2, a NULLS FIRST",
       "SELECT a FROM t ORDER BY \"合计\" DESC NULLS FIRST, 2 NULLS LAST, a NULLS FIRST"},
  };
  ExpectTexts(std::begin(cases), std::end(cases));
}

TEST(TranslatorText, InlinesOrderPositionsAndNamedItemLiterals) {
  sql::Translation t = Translate("SELECT a, Max(b) + 1, c FROM t WHERE d = 'x' ORDER BY 2 Desc, 1");
  EXPECT_EQ(t.text,
            "SELECT a, ora_add(max(b), 1) AS \"Max(b)+1\", c FROM t WHERE d = ? ORDER BY 2 DESC NULLS FIRST, "
            "1 NULLS "
            "LAST");
  EXPECT_EQ(t.slots, (std::vector<int>{1}));
  ASSERT_EQ(t.inlined.size(), 3u);
  EXPECT_EQ(t.inlined[0], (std::pair<int, Value>{0, Value(1)}));
  EXPECT_EQ(t.inlined[1], (std::pair<int, Value>{2, Value(2)}));
  EXPECT_EQ(t.inlined[2], (std::pair<int, Value>{3, Value(1)}));
  // Literals in subqueries and in named items of subqueries stay parameters.
  t = Translate("SELECT (SELECT Max(b) + 1 FROM u) m FROM t");
  EXPECT_EQ(t.text, "SELECT (SELECT ora_add(max(b), ?) FROM u) AS m FROM t");
  EXPECT_TRUE(t.inlined.empty());
}

TEST(TranslatorText, NamesTheTableOfAnUpdatableSelect) {
  struct Case {
    const char* sql;
    const char* table;
  } cases[] = {
      {"SELECT * FROM Ratify WHERE lngRatifyID = 0", "Ratify"},
      {"SELECT ProjFinal.lngClassID2, strNote FROM ProjFinal WHERE lngOrganizationID = 1", "ProjFinal"},
      {"SELECT a.lngRowID, a.* FROM ProjFinalFixed a", "ProjFinalFixed"},
      {"SELECT lngFundAccountID lngAcnID FROM Project", "Project"},
      {"SELECT lngID FROM Project WHERE lngID IN (SELECT lngID FROM Customer) ORDER BY 1", "Project"},
      {"SELECT 1 FROM DUAL", ""},
      {"SELECT lngID + 1 FROM Project", ""},
      {"SELECT DISTINCT lngID FROM Project", ""},
      {"SELECT lngID FROM Project GROUP BY lngID", ""},
      {"SELECT Max(lngID) FROM Project", ""},
      {"SELECT a.lngID FROM Project a, Customer b", ""},
      {"SELECT lngID FROM Project UNION SELECT lngID FROM Customer", ""},
      {"SELECT lngID FROM (SELECT lngID FROM Project)", ""},
      {"SELECT lngID FROM Project JOIN Customer USING (lngID)", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Translate(c.sql).table, c.table) << c.sql;
}

TEST(TranslatorText, GivesTheStatementKind) {
  EXPECT_EQ(Translate("select 1 from dual").kind, sql::StatementKind::Select);
  EXPECT_EQ(Translate("(select 1 from dual)").kind, sql::StatementKind::Select);
  EXPECT_EQ(Translate("insert into t values (1)").kind, sql::StatementKind::Insert);
  EXPECT_EQ(Translate("update t set a = 1").kind, sql::StatementKind::Update);
  EXPECT_EQ(Translate("delete t").kind, sql::StatementKind::Delete);
}

TEST(TranslatorText, WritesPostgreSQL) {
  EXPECT_EQ(Pg("SELECT Decode(a, b, 'x') v FROM t WHERE c = 1 AND d = 'y'"),
            "SELECT CASE WHEN a IS NOT DISTINCT FROM b THEN $1 END AS v FROM t WHERE c = $2 AND d = $3");
  EXPECT_EQ(Pg("SELECT a FROM t MINUS SELECT a FROM u ORDER BY 1"),
            "SELECT a FROM t EXCEPT SELECT a FROM u ORDER BY 1");
  EXPECT_EQ(Pg("SELECT a.x FROM A a, C c, B b WHERE a.id = b.id(+) AND c.id = a.id"),
            "SELECT a.x FROM A a CROSS JOIN C c LEFT JOIN B b ON a.id = b.id WHERE c.id = a.id");
  EXPECT_EQ(Pg("SELECT dtmA - dtmB v, dtmA + 1 w, SYSDATE s, 7 / 2 d FROM t"),
            "SELECT (EXTRACT(EPOCH FROM (CAST(dtmA AS timestamp) - CAST(dtmB AS timestamp))) / 86400) AS v, "
            "(CAST(dtmA AS timestamp) + $1 * INTERVAL '1 day') AS w, LOCALTIMESTAMP(0) AS s, "
            "CAST($2 AS numeric) / $3 AS d FROM t");
  EXPECT_EQ(Pg("SELECT x FROM (SELECT 1 x FROM dual)"), "SELECT x FROM (SELECT $1 AS x) AS sub1");
}

TEST(TranslatorErrors, NameThePositionOfWhatCannotBeRead) {
  struct Case {
    const char* sql;
    int pos;
    const char* words;
  } cases[] = {
      {"SELECT a FROM t CONNECT BY PRIOR a = b", 16, "CONNECT BY"},
      {"SELECT a FROM t START WITH a = 1 CONNECT BY PRIOR a = b", 16, "CONNECT BY"},
      {"SELECT Nvl3(a) FROM t", 7, "unknown function Nvl3"},
      {"SELECT Decode(a, 1) FROM t", 7, "wrong number of arguments"},
      {"SELECT a, FROM t", 10, "expected an expression"},
      {"SELECT a FROM t WHERE", 21, "statement ends"},
      {"SELECT a FROM t WHERE (a = 1", 28, "expected ')'"},
      {"SELECT a FROM t x y", 18, "end of the statement"},
      {"SELECT ROWNUM FROM t", 7, "ROWNUM"},
      {"SELECT a FROM t WHERE a.x(+) = 1 OR a.y = 2", 25, "OR"},
      {"SELECT a FROM t, u WHERE t.x(+) = u.x AND u.y(+) = t.y", 28, "each other"},
      {"SELECT a FROM t, u WHERE t.x(+) = u.y(+)", 37, "only one table"},
      {"SELECT a FROM t, u WHERE x(+) = 1", 25, "does not name a table"},
      {"SELECT a(+) FROM t", 8, "(+)"},
      {"SELECT a FROM t JOIN u ON t.x = u.x WHERE u.y(+) = 1", 45, "JOIN"},
      {"UPDATE t SET u.a = 1", 13, "updated table"},
      {"SELECT a FROM t WHERE a > ALL (SELECT b FROM u)", 26, "ALL"},
      {"SELECT a FROM s.t", 15, "schema"},
      {"WITH q AS (SELECT 1 FROM dual) SELECT * FROM q", 0, "WITH"},
      {"MERGE INTO t USING u ON (1 = 1)", 0, "expected SELECT"},
      {"SELECT a FROM t FOR UPDATE", 16, "FOR UPDATE"},
      {"SELECT (a, b) FROM t", 9, "lists of values"},
  };
  for (const auto& c : cases) {
    try {
      Translate(c.sql);
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const sql::Error& e) {
      EXPECT_EQ(e.Position(), c.pos) << c.sql << ": " << e.what();
      std::string msg = e.what();
      EXPECT_NE(msg.find(c.words), std::string::npos) << msg;
      EXPECT_NE(msg.find("position " + std::to_string(c.pos)), std::string::npos) << msg;
      EXPECT_EQ(e.Original(), c.sql);
    }
  }
}

TEST(TranslatorErrors, RefuseStatementsNestedTooDeeply) {
  std::string deep = "SELECT " + std::string(300, '(') + "1" + std::string(300, ')') + " FROM DUAL";
  EXPECT_THROW(Translate(deep), sql::Error);
  std::string fine = "SELECT " + std::string(50, '(') + "1" + std::string(50, ')') + " x FROM DUAL";
  EXPECT_EQ(Lite(fine), "SELECT ? AS x");
}

TEST(TranslatorText, ReadsTheLongStatementsOfTheModule) {
  // The report's derived table: a three-part UNION ALL with quoted payer columns, grouped outside.
  std::string derived =
      "(SELECT ProjectOrder.lngProjectID, ProjectOrderPlan.strDate, ProjectOrderPlan.dblAmount As "
      "dblOrderAmount,"
      "0 As dblFundAmount,0 As \"7~\",0 As \"合计~\" FROM ProjectOrder, ProjectOrderPlan,Project Where "
      "Project.lngProjectID = ProjectOrder.lngProjectID  And ProjectOrder.lngOrderID = "
      "ProjectOrderPlan.lngOrderID "
      "And Project.lngOrganizationID = 1 UNION All SELECT ProjectFundIn.lngProjectID, ProjectFundIn.strDate, "
      "0 As "
      "dblOrderAmount,ProjectFundIn.dblAmount As dblFundAmount,0 As \"7~\",0 As \"合计~\" FROM "
      "ProjectFundIn,Project "
      "Where Project.lngProjectID = ProjectFundIn.lngProjectID And Project.lngOrganizationID = 1 UNION All "
      "SELECT "
      "Project.lngProjectID, VoucherDetail.strPayDate,0 As dblOrderAmount,0 As dblFundAmount,"
      "Decode(VoucherDetail.lngPayCustomerID,7,VoucherDetail.dblPaymentAmount,0) As \"7~\","
      "VoucherDetail.dblPaymentAmount As \"合计~\"  FROM VoucherDetail, Project, Voucher Where "
      "Project.lngProjectID = "
      "VoucherDetail.lngProjectID And Voucher.lngVoucherID = VoucherDetail.lngVoucherID  And "
      "Voucher.blnIsVoid = 0 "
      "And VoucherDetail.lngPayCustomerID>0 And Project.lngOrganizationID = 1) Rproject";
  std::string sql =
      "Select Project.strProjectCode As 在建工程编号, Sum(Decode(Sign(To_Date('2024-12-31','YYYY-MM-DD')-"
      "To_Date(Rproject.strDate,'YYYY-MM-DD')),-1,0,Rproject.\"7~\")) As "
      "\"付款甲\",Max(Project.strProjectCode),"
      "Max(Project.blnIsDetail),Max(Project.lngProjectID) As ID1,0 As ID2,0 As ID3 From Project, " +
      derived +
      " Where Project.lngProjectID = Rproject.lngProjectID(+) And 1=1 Group by Project.strProjectCode "
      "Order by To_Number(Decode(\"付款甲\",Null,0,\"付款甲\")) Desc";
  sql::Translation t = Translate(sql);
  EXPECT_NE(t.text.find("FROM Project LEFT JOIN (SELECT"), std::string::npos) << t.text;
  EXPECT_NE(t.text.find(") Rproject ON Project.lngProjectID = Rproject.lngProjectID WHERE ? = ?"),
            std::string::npos)
      << t.text;
  EXPECT_NE(
      t.text.find(
          "ORDER BY ora_to_number(CASE WHEN \"付款甲\" IS NULL THEN ? ELSE \"付款甲\" END) DESC NULLS FIRST"),
      std::string::npos)
      << t.text;
  EXPECT_NE(t.text.find("AS \"Max(Project.strProjectCode)\""), std::string::npos);
  EXPECT_EQ(ShapeOf(sql).literals.size(), t.slots.size() + t.inlined.size());
}

}  // namespace
