#include "item_lookup.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tarvex::cli {

namespace {

using drop::ItemPage;

QString withoutAsterisks(QString caption)
{
    while (caption.endsWith(u'*'))
        caption.chop(1);
    return caption;
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Letters and digits only, in lower case: "Humm-Vee" and "hummvee" look alike.
QString folded(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            result += c.toLower();
    }
    return result;
}

// The fewest single-character edits that turn the name into some part of the text: a name found
// whole in the text is 0 away, "humvee" is 1 away from "gdihummvee".
qsizetype distanceWithin(const QString &name, const QString &text)
{
    // One row per character of the name; a match may start and end anywhere in the text.
    std::vector<qsizetype> row(std::size_t(text.size()) + 1, 0);
    for (qsizetype i = 1; i <= name.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= text.size(); ++j) {
            const qsizetype above = row[std::size_t(j)];
            const qsizetype cost = name[i - 1] == text[j - 1] ? 0 : 1;
            row[std::size_t(j)] =
                std::min({above + 1, row[std::size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return *std::min_element(row.begin(), row.end());
}

} // namespace

const drop::CatalogueItem *findItem(const QString &name)
{
    const auto items = drop::catalogue();
    const auto match = [&](auto &&matches) -> const drop::CatalogueItem * {
        const auto it = std::find_if(items.begin(), items.end(), matches);
        return it == items.end() ? nullptr : &*it;
    };
    const QString bare = withoutAsterisks(name);
    if (auto *item = match([&](const auto &i) { return sameText(QLatin1String(i.caption), name); }))
        return item;
    if (auto *item = match([&](const auto &i) {
            return sameText(withoutAsterisks(QLatin1String(i.caption)), bare);
        }))
        return item;
    return match([&](const auto &i) { return sameText(QLatin1String(i.presetName), name); });
}

QStringList closestCaptions(const QString &name)
{
    const QString wanted = folded(name);
    // More edits than a third of the name is no longer a likeness.
    const qsizetype limit = wanted.size() / 3;
    struct Candidate
    {
        qsizetype distance;
        QString caption;
    };
    // Gathered in test order, which decides between equally close captions.
    std::vector<Candidate> candidates;
    for (const drop::CatalogueItem &item : drop::catalogue()) {
        const QString caption = QString::fromLatin1(item.caption);
        const qsizetype distance = distanceWithin(wanted, folded(caption));
        if (distance <= limit)
            candidates.push_back({distance, caption});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.distance < b.distance; });
    QStringList closest;
    for (std::size_t i = 0; i < candidates.size() && i < 3; ++i)
        closest << candidates[i].caption;
    return closest;
}

QString pageName(ItemPage page)
{
    return drop::pageTitle(page).toLower();
}

std::optional<ItemPage> pageNamed(const QString &name)
{
    for (const ItemPage page : drop::itemPages()) {
        if (sameText(pageName(page), name))
            return page;
    }
    return std::nullopt;
}

} // namespace tarvex::cli
