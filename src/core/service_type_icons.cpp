// The service type icon table and the glyph substitutions of the icon font.
#include "core/service_type_icons.h"

#include <QHash>
#include <iterator>

namespace palvik {

namespace {

struct KeyIcon {
    const char16_t *key;
    char32_t codePoint;
};

// In the order of the service type catalogue.
constexpr KeyIcon serviceTypeIcons[] = {
    {u"wrench", 63693}, {u"hammer", 59993}, {u"drill", 59964}, {u"gear", 59576},
    {u"battery", 57765}, {u"plug", 58940}, {u"key", 59196}, {u"lightbulb", 59663},
    {u"shield", 59872}, {u"package", 57761}, {u"recycle", 59232}, {u"truck", 58712},
    {u"bike", 60201}, {u"ebike", 60187}, {u"scooter", 60191}, {u"car", 58673},
    {u"boat", 58674}, {u"stroller", 61870}, {u"motorcycle", 59897}, {u"caravan", 58946},
    {u"snowmobile", 58627}, {u"mobility_aid", 59668}, {u"ev_charger", 58733}, {u"phone", 58156},
    {u"tablet", 58159}, {u"laptop", 58142}, {u"desktop", 58124}, {u"monitor", 61275},
    {u"printer", 59565}, {u"keyboard", 58130}, {u"mouse", 58147}, {u"headphones", 61471},
    {u"speaker", 58157}, {u"camera", 58386}, {u"tv", 58163}, {u"gamepad", 59944},
    {u"router", 58152}, {u"music", 58373}, {u"drone", 58681}, {u"pc_parts", 58146},
    {u"smart_home", 59530}, {u"software", 59503}, {u"sim", 58155}, {u"washing_machine", 58698},
    {u"dishwasher", 61873}, {u"fridge", 60231}, {u"oven", 61943}, {u"microwave", 61956},
    {u"coffee", 61423}, {u"kitchen", 59347}, {u"blender", 61411}, {u"vacuum", 59992},
    {u"heater", 59971}, {u"air_conditioner", 60219}, {u"fan", 61400}, {u"garden", 61577},
    {u"tractor", 60025}, {u"grill", 59975}, {u"sewing", 57678}, {u"sofa", 57707},
    {u"armchair", 61421}, {u"bed", 61407}, {u"blinds", 57990}, {u"lamp", 61482},
    {u"shirt", 61854}, {u"shoe", 58678}, {u"bag", 61900}, {u"tent", 58761},
    {u"fitness", 60227}, {u"ball", 59951}, {u"hiking", 58634}, {u"fishing", 60119},
    {u"toy", 58162}, {u"baby", 60225}, {u"pet", 59677}, {u"golf", 60229},
    {u"ski", 58633}, {u"snowboard", 58643}, {u"clock", 59573}, {u"watch", 58164},
    {u"gem", 60117}, {u"glasses", 59636}, {u"medical", 61705}, {u"installation", 61707},
    {u"setup", 61534}, {u"inspection", 61637}, {u"warranty_claim", 59624}, {u"data", 57819},
    {u"cleaning", 61695}, {u"engraving", 59206}, {u"sizing", 58396}, {u"document", 59507},
};
static_assert(std::size(serviceTypeIcons) == 92);

} // namespace

char32_t serviceTypeIconForKey(const std::optional<QString> &key) {
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        for (const auto &entry : serviceTypeIcons) t.insert(QString::fromUtf16(entry.key), entry.codePoint);
        return t;
    }();
    if (!key) return defaultServiceTypeIcon;
    return table.value(*key, defaultServiceTypeIcon);
}

char32_t iconFontGlyph(char32_t symbol) {
    switch (symbol) {
    case 63693: return 0xE869; // wrench: "build"
    case defaultServiceTypeIcon: return 0xF10C; // "miscellaneous_services"
    case 0xE9FA: return 0xEB70; // foreign cash: "currency_exchange"
    default: return symbol;
    }
}

QString iconText(char32_t symbol) {
    const char32_t glyph = iconFontGlyph(symbol);
    return QString::fromUcs4(&glyph, 1);
}

} // namespace palvik
