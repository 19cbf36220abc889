// A sixteenth category, the highlighter: a shimmer brushed over the
// cheekbones from a palette of four. Only its rows are here; its art is in
// art/. salon/Categories.h includes this file twice (see there).
#ifdef SALON_CATEGORY_ENUMERATORS
Highlighter,
#else
inline constexpr std::uint32_t kHighlighterColours[] = {0xfff1c7, 0xffd6e8, 0xe6f0ff, 0xf5e1ff};

// The tables below carry the same category value, which ties their rows to this one. The
// changingFlag text is also the key under which the state dump writes the flag, and
// SixteenthCategoryTest searches for it.
inline constexpr auto kExtraCategories = std::to_array<CategoryRow>({
    {.category = Category::Highlighter,
     .changingFlag = "IsChangingHighlighter",
     .buttonField = "_highlighterButton",
     .panelField = "_highlighterPickButtons",
     .regionField = "_highlighterCollider",
     .usedField = "_usedHighlighters",
     .paletteField = "_highlighterController",
     .regions = RegionRule::OnlyOwn,
     .remove = RemoveRule::Paint,
     .regionTag = "Highlighter",
     .tablePlace = 15,
     .label = "Glow",
     .art = "highlighter",
     .drawingOrder = 9},
});

// The prefix and a number from 1 name the entries' buttons, as in Highlighter2Button. The wait in
// seconds goes between the two parts of rewardLine: 2 gives "Am asteptat2 sec pt Highlighter", so
// any space before the number must be in the first part. Four colours at four per page fill
// exactly one page.
inline constexpr auto kExtraColours = std::to_array<ColourRow>({
    {.category = Category::Highlighter,
     .entryClass = "HighlighterNumber",
     .changingThisFlag = "IsChangingThisHighlighter",
     .usedThisFlag = "UsedThisHighlighter",
     .paletteClass = "HighlighterController",
     .paletteObject = "HighlighterController",
     .buttonPrefix = "Highlighter",
     .entriesField = "_highlighters",
     .selectClip = "SelectHighlighterAnimation",
     .effect = PaletteEffect::None,
     .videoLine = "Video here Highlighter",
     .rewardLine = {"Am asteptat", " sec pt Highlighter"},
     .lockedFrom = 4,
     .colours = kHighlighterColours,
     .perPage = 4,
     .tip = "HighlighterTip"},
});

// The lockedLine text differs from the colour row's videoLine, which keeps the two apart in the
// log.
inline constexpr auto kExtraSwappers = std::to_array<SwapperRow>({
    {.category = Category::Highlighter,
     .swapperClass = "HighlighterLookController",
     .characterField = "_changingHighlighter",
     .pictureField = "_highlighterSpriteNumber",
     .lockedLine = "Video here HighlighterLook",
     .unlock = UnlockRule::ByColourEntry},
});

// Goes with RemoveRule::Paint in the category row. Each colour has its own layer, named from
// layerPrefix and its number, Highlighter1Layer to Highlighter4Layer; painting with one colour
// leaves the other three empty.
inline constexpr auto kExtraPaintLayers = std::to_array<PaintRow>({
    {.category = Category::Highlighter,
     .layerClass = "ChangingHighlighterColors",
     .removalField = "_highlighters",
     .brushSize = 30,
     .fadeWidth = 10,
     .layerPrefix = "Highlighter",
     .maskOpacity = 0.7f},
});
#endif
