/*
 * Turns the grid's calculated resistor, inductor and capacitor values into combinations of
 * articles from the article table, and prices the result. RealizePart filters the table by the
 * first letter of the part's kind code, hands the candidates to searchCombination and builds the
 * note text and the sums. SetdbDevice walks every grid cell through RealizePart and adds up the
 * money and an all-priced flag. RunRealizer and PriceOnSave wrap that walk for the command and for
 * saving, and write the total into document.basis.Preis. RunRealizer switches kinds with
 * ApplyKindThresholds first, so articles are searched for each part's new kind.
 */
#include "crossover/realizer.h"

#include "crossover/article_query.h"
#include "crossover/article_search.h"
#include "crossover/realizer_texts.h"
#include "shell/app_config.h"
#include "shell/number_text.h"
#include "shell/text_helpers.h"
#include "shell/user_dialogs.h"

#include <cmath>

namespace {

// This relies on the five kinds from Resistor to ElectrolyticCapacitor being one contiguous range.
// These are the only kinds articleKindCode gives a code for.
bool isRealizable(quint8 kind)
{
    return kind >= PartKind::Resistor && kind <= PartKind::ElectrolyticCapacitor;
}

bool isInductor(quint8 kind)
{
    return kind == PartKind::AirCoreInductor || kind == PartKind::FerriteCoreInductor;
}

// The value column of an article for a part kind: resistors R_W, inductors L, capacitors C.
std::optional<double> articleValue(const ArticleRecord& article, QChar kindLetter)
{
    // Only the first letter of the code reaches this function, so "LK" articles are read like "L"
    // and "CE" like "C". Any letter other than R or L falls through to the capacitance column.
    if (kindLetter == QLatin1Char('R'))
        return article.rw;
    if (kindLetter == QLatin1Char('L'))
        return article.l;
    return article.c;
}

// Numbers in the note are written as the user's locale writes them, with 8 significant digits
// like every normalised number of the program.
QString number(double value, int decimals)
{
    return formatFixed(value, 8, decimals);
}

// Halves to even, as the program rounds everywhere.
double roundToOneDecimal(double value)
{
    // Example: 1.25 becomes 12.5, which rounds to 12 under the default rounding mode, giving 1.2.
    // 1.75 becomes 17.5, which rounds to 18, giving 1.8.
    return std::nearbyint(value * 10.0) / 10.0;
}

} // namespace

QString articleKindCode(quint8 kind)
{
    switch (kind) {
    case PartKind::Resistor:
        return QStringLiteral("R");
    case PartKind::AirCoreInductor:
        return QStringLiteral("L");
    case PartKind::FilmCapacitor:
        return QStringLiteral("C");
    case PartKind::FerriteCoreInductor:
        return QStringLiteral("LK");
    case PartKind::ElectrolyticCapacitor:
        return QStringLiteral("CE");
    // RealizePart never gets here with such a kind, because isRealizable rejects it first. Its
    // kindCode.at(0) depends on that.
    default:
        return QString();
    }
}

int ApplyKindThresholds(FWArray& grid, float lThreshold, float cThreshold)
{
    int changed = 0;
    // The grid is walked with 1-based indices up to the inclusive column and row counts, as every
    // grid loop here does.
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            TFWBauteil& cell = grid.at(column, row);
            const quint8 before = cell.kind;
            // The else-if chain changes a cell at most once, and the four cases undo each other,
            // so a second call with the same thresholds changes nothing. Example with cThreshold
            // 10: a 10 µF film capacitor becomes electrolytic, and a 4.7 µF electrolytic one
            // becomes film.
            if (cell.kind == PartKind::FilmCapacitor && cell.value >= cThreshold)
                cell.kind = PartKind::ElectrolyticCapacitor;
            else if (cell.kind == PartKind::ElectrolyticCapacitor && cell.value < cThreshold)
                cell.kind = PartKind::FilmCapacitor;
            else if (cell.kind == PartKind::AirCoreInductor && cell.value >= lThreshold)
                cell.kind = PartKind::FerriteCoreInductor;
            else if (cell.kind == PartKind::FerriteCoreInductor && cell.value < lThreshold)
                cell.kind = PartKind::AirCoreInductor;
            if (cell.kind != before)
                ++changed;
        }
    }
    return changed;
}

RealizeSettings realizeSettingsOf(const AppConfig& config)
{
    // Suchtiefe becomes the search depth, and the integer percentage is widened to double.
    return {config.fwEditor.Suchtiefe, static_cast<double>(config.fwEditor.SuchgenauigkeitProzent)};
}

RealizeResult RealizePart(quint8 kind, quint8 number_, double value, const QString& unit,
                          ArticleQuery& articles, const RealizeSettings& settings, UserDialogs& dialogs)
{
    RealizeResult result;
    // The negated comparison also rejects NaN, which value <= 0.0 would let through. This return
    // shows no box, unlike the table failure below.
    if (!(value > 0.0) || !isRealizable(kind)) {
        result.text = QStringLiteral("Parameter issue!");
        result.status = RealizeStatus::InvalidInput;
        return result;
    }
    // The table is fetched with an empty string. A nullopt means it could not be read, and the
    // part ends as NotFound after an error box.
    const std::optional<std::vector<ArticleRecord>> table = articles.articles(QString());
    if (!table) {
        result.text = GetText(texts::RealizerIssue);
        result.status = RealizeStatus::NotFound;
        ShowErrorBox(dialogs, result.text);
        return result;
    }

    // Both inductor kinds draw on "L" and "LK" articles, both capacitor kinds on "C" and "CE".
    const QString kindCode = articleKindCode(kind);
    // kindCode is never empty here because isRealizable passed. Only its first letter is used to
    // filter.
    const QChar kindLetter = kindCode.at(0);
    std::vector<SearchArticle> candidates;
    std::vector<const ArticleRecord*> records;
    for (const ArticleRecord& article : *table) {
        const QString folded = FoldUmlautsUpper(article.type);
        // The first letter of the folded type decides the kind. An empty type is skipped before
        // at(0) is called.
        if (folded.isEmpty() || folded.at(0) != kindLetter)
            continue;
        // An article without a value (or a value of 0) adds nothing to any sum; taking it would
        // only spend a pass.
        const std::optional<double> v = articleValue(article, kindLetter);
        if (!v || !(*v > 0.0))
            continue;
        // Only inductors carry the article's rw column into the search, 0 when it is absent. For
        // the other kinds it is 0, so their resistanceSum stays 0.
        const double r = isInductor(kind) ? article.rw.value_or(0.0) : 0.0;
        candidates.push_back({*v, r, article.price});
        // records keeps the same indices as candidates, so a pick's article index finds both the
        // candidate value and the article's type text.
        records.push_back(&article);
    }

    // searchCombination gets the depth, the tolerance and a callback that calls
    // dialogs.processEvents.
    const SearchResult search =
        searchCombination(value, candidates, {settings.searchDepth, settings.tolerancePercent},
                          [&dialogs] { dialogs.processEvents(); });

    // Inductor values are written with 2 decimals and the others with 1, both in the picks and in
    // the sum. The target is always written with 2.
    const int decimals = isInductor(kind) ? 2 : 1;
    QString text = QStringLiteral("*");
    for (const SearchPick& pick : search.picks) {
        // Each pick adds one entry. For example, type "lk", part 3 and pass 1 give "LK3.1=", then
        // the candidate's value and " | ".
        text += records[pick.article]->type.toUpper() + QString::number(number_) + QLatin1Char('.') +
                QString::number(pick.pass) + QLatin1Char('=') +
                number(candidates[pick.article].value, decimals) + QStringLiteral(" | ");
        // A missing price marks the note but does not stop the loop. With no picks this loop never
        // runs, so PriceMissing and NotFound are never both set.
        if (pick.priceMissing) {
            text += GetText(texts::RealizerPriceMissing);
            result.status = RealizeStatus::PriceMissing;
        }
    }
    result.matched = !search.picks.empty();
    if (!result.matched) {
        // With no picks the entries are replaced whole by a text ending in the kind code, and the
        // sum part below is still appended.
        text = QStringLiteral("*") + GetText(texts::RealizerNoArticle) + kindCode;
        result.status = RealizeStatus::NotFound;
    }
    result.sum = search.sum;
    result.money = search.money;
    // Multiplied by 1000 so that SetdbDevice can store it as milliohm in value2.
    result.secondValue = isInductor(kind) ? search.resistanceSum * 1000.0 : 0.0;
    // Deviation in percent. Example: target 2.2 and sum 2.31 give 105 − 100 = 5.0.
    const double deviation = roundToOneDecimal(search.sum / value * 100.0 - 100.0);
    result.text = text + QStringLiteral(" =") + number(search.sum, decimals) + unit + QStringLiteral(" (") +
                  number(deviation, decimals) + QStringLiteral("% / ") + number(value, 2) + unit +
                  QLatin1Char(')');
    return result;
}

RealizeRun SetdbDevice(FWDocument& document, ArticleQuery& articles, const RealizeSettings& settings,
                       bool onlyCalculate, bool replace, UserDialogs& dialogs)
{
    RealizeRun run;
    for (int column = 1; column <= FWArray::columns; ++column) {
        for (int row = 1; row <= FWArray::rows; ++row) {
            TFWBauteil& cell = document.grid.at(column, row);
            // Cells outside the five realisable kinds are skipped without touching run.
            if (!isRealizable(cell.kind))
                continue;
            const QString name = labelPrefixOf(cell.kind) + QString::number(cell.number);
            // A value of zero or below, or NaN, is reported here and clears allPriced.
            // RealizePart's InvalidInput branch is therefore never reached from this loop.
            if (!(cell.value > 0.0f)) {
                ShowErrorBox(dialogs, GetText(texts::RealizerError) + QLatin1Char('\n') +
                                          labelPrefixOf(cell.kind) + QLatin1Char(' ') +
                                          QString::number(cell.number) +
                                          GetText(texts::RealizerInvalidValue) + number(cell.value, 2) +
                                          QLatin1Char('\n') + GetText(texts::RealizerSetValidValue) +
                                          QLatin1Char('\n'));
                run.allPriced = false;
                continue;
            }
            dialogs.progress(GetText(texts::RealizerOngoing) + name);
            const RealizeResult part =
                RealizePart(cell.kind, cell.number, cell.value, cell.unit, articles, settings, dialogs);
            if (!onlyCalculate)
                cell.note = part.text.left(TFWBauteil::maxNoteLength);
            // Without an article the calculated value is all the user has: it stays.
            if (replace && part.matched) {
                cell.value = static_cast<float>(part.sum);
                // value2 becomes 0 for resistors and capacitors, because secondValue is 0 for
                // them.
                cell.value2 = static_cast<float>(part.secondValue);
            }
            run.money += part.money;
            // Any status other than Matched clears allPriced, PriceMissing included. Only NotFound
            // also shows a box naming the part.
            if (part.status != RealizeStatus::Matched)
                run.allPriced = false;
            if (part.status == RealizeStatus::NotFound)
                ShowErrorBox(dialogs, name + GetText(texts::RealizerNotPossible));
        }
    }
    dialogs.progress(GetText(texts::RealizerDone));
    return run;
}

QString priceText(double money)
{
    // Written with up to 15 significant digits and 2 decimals.
    return formatFixed(money, 15, 2);
}

bool RunRealizer(FWDocument& document, ArticleQuery& articles, const AppConfig& config, UserDialogs& dialogs)
{
    // Declining returns before anything is touched, so false means the document is unchanged.
    if (!dialogs.askYesNo(GetText(texts::RealizerConfirm)))
        return false;
    // Kinds are switched before realising, so each part is searched among the articles of its new
    // kind.
    ApplyKindThresholds(document.grid, config.fwEditor.LSchwelle, config.fwEditor.CSchwelle);
    const RealizeRun run = SetdbDevice(document, articles, realizeSettingsOf(config), false, true, dialogs);
    document.basis.Preis = priceText(run.money);
    if (!run.allPriced) {
        dialogs.warning(GetText(texts::RealizerWarning));
        // Preis is set first and the marker is appended, so the stored text is the sum followed by
        // the marker.
        document.basis.Preis += GetText(texts::RealizerPriceIssue);
    }
    dialogs.information(GetText(texts::RealizerFinished));
    return true;
}

bool PriceOnSave(FWDocument& document, ArticleQuery& articles, const AppConfig& config, bool projectWay,
                 UserDialogs& dialogs)
{
    // Runs when the config switch is on or projectWay is set. Otherwise nothing is changed.
    if (!config.fwEditor.RealizerSave && !projectWay)
        return false;
    // Here replace is false, so values stay and only the notes and Preis change. Unlike
    // RunRealizer, there is no confirmation, no threshold pass and no final message, and the
    // marker is CostIssue.
    const RealizeRun run = SetdbDevice(document, articles, realizeSettingsOf(config), false, false, dialogs);
    document.basis.Preis = priceText(run.money);
    if (!run.allPriced)
        document.basis.Preis += GetText(texts::CostIssue);
    return true;
}

QString costMessage(const QString& preis, const QString& currency)
{
    // No space is added after the prefix; the text for id 1134 ends with its own.
    return GetText(texts::RealizerCost) + preis + QLatin1Char(' ') + currency;
}

void showCost(const FWDocument& document, const AppConfig& config, UserDialogs& dialogs)
{
    dialogs.information(costMessage(document.basis.Preis, config.system.Waehrung));
}

namespace {

bool editThreshold(float& threshold, const TextDef& caption, const TextDef& prompt, UserDialogs& dialogs)
{
    const QString preset = formatFixed(threshold, 8, 2);
    const std::optional<QString> typed = dialogs.inputBox(GetText(caption), GetText(prompt), preset);
    // The preset and the typed text are compared as strings. Cancelling, or confirming the
    // unchanged preset, leaves the threshold as it is.
    if (!typed || *typed == preset)
        return false;
    const std::optional<double> value = parseNumberText(typed->trimmed());
    // Text that does not parse returns false without a message.
    if (!value)
        return false;
    threshold = static_cast<float>(*value);
    return true;
}

} // namespace

bool editLThreshold(AppConfig& config, UserDialogs& dialogs)
{
    // Only the config changes here. Grid kinds follow the next time ApplyKindThresholds runs.
    return editThreshold(config.fwEditor.LSchwelle, texts::ThresholdLCaption, texts::ThresholdLPrompt,
                         dialogs);
}

bool editCThreshold(AppConfig& config, UserDialogs& dialogs)
{
    return editThreshold(config.fwEditor.CSchwelle, texts::ThresholdCCaption, texts::ThresholdCPrompt,
                         dialogs);
}
