#!/usr/bin/env python3
"""Writes the title screen's layout (content/ui/title.json).

    tools/mapgen/opening_title.py [--out content/ui/title.json]

The layout is plain data; this script only saves laying out the test panel's grid of place
buttons and the fog's tiles by hand. The buttons are named after what they do (the place buttons
after their place), which is how the game wires them to TitleSceneManager.
"""
import argparse
import json
import os
jumps = ["自宅","剣士の家","老夫婦の家","家族の家","魔法使いの家","大工の家","村長の家","壊れた家","洞窟","森","迷いの森","ボス戦","オープニング1","村"]
def label(text, en=None, size=None, color=None):
    n = {"name": "Label", "style": "caption", "Text": {"text": text}}
    if size: n["Text"]["size"] = size
    if color: n["Text"]["color"] = color
    if en: n["TextLocalizer"] = {"englishText": en}
    return n
def button(name, text, rect, en=None, style="button", size=None, color=None):
    return {"name": name, "style": style, "rect": rect, "children": [label(text, en, size, color)]}

jump_buttons = []
for i, name in enumerate(jumps):
    col, row = i % 3, i // 3
    jump_buttons.append(button(name, name, {"anchor": "top", "pos": [-310 + col * 310, -150 - row * 108], "size": [290, 92]}))

smoke_tiles = []
# Stretched wide, the fog picture makes long drifting bands; each row up is fainter, so the fog
# thins out towards the sky instead of ending in a line.
for r, colour in enumerate(["#FFFFFFFF", "#FFFFFFA0", "#FFFFFF50"]):
    for c in range(3):
        smoke_tiles.append({"name": f"Fog{r}{c}", "rect": {"anchor": "bottom-left", "pos": [c * 1024, r * 320], "size": [1024, 320]},
                            "Image": {"sprite": "Sprites/Effects/Fog", "color": colour, "raycastTarget": False}})

doc = {
  "comment": "The title screen, on canvas order 2: above the UI scene's full-screen touch catcher (1), below the HUD and everything else. Canvas height 1920 (match height); the width follows the screen (1080 at 9:16, 886 at 9:19.5), so everything stays within 886 around the centre. The picture is 160x240 drawn at 8 canvas units a pixel, its sides cut off on narrow screens.",
  "styles": {
    "canvas": {"Canvas": {"match": 1}},
    "dim": {"rect": "stretch", "Image": {"color": "#05040CC8"}},
    "panel": {"Image": {"color": "#1C1B2EF2", "outline": "#E8DDB5", "outlineWidth": 6}},
    "inset": {"Image": {"color": "#12111F", "outline": "#5A5680", "outlineWidth": 4}},
    "heading": {"rect": {"anchor": "top-stretch", "pos": [0, -28], "size": [0, 96]},
                "Text": {"size": 64, "color": "#FFD36B", "align": "MiddleCenter", "shadow": "#000000"}},
    "caption": {"rect": "stretch", "Text": {"size": 32, "color": "#F4EEDC", "align": "MiddleCenter", "shadow": "#000000"}},
    "message": {"Text": {"size": 32, "color": "#F4EEDC", "align": "UpperLeft", "lineSpacing": 1.5, "shadow": "#000000"}},
    "button": {"Image": {"color": "#3A3660", "outline": "#E8DDB5", "outlineWidth": 4},
               "Button": {"pressedColor": "#9A9AA8", "disabledColor": "#8080809A"}},
    "titleButton": {"Image": {"color": "#1C1B2E", "outline": "#E8DDB5", "outlineWidth": 4},
                    "Button": {"pressedColor": "#9A9AA8", "disabledColor": "#8C8C8C"}}
  },
  "objects": [
    {"name": "TitleCanvas", "style": "canvas", "Canvas": {"sortOrder": 2}, "children": [
      {"name": "Background", "rect": {"anchor": "center", "size": [1280, 1920]},
       "Image": {"sprite": "Sprites/UI/Title", "raycastTarget": False}},
      {"name": "Smoke", "active": False, "CanvasGroup": {"alpha": 0, "blocksRaycasts": False}, "children": [
        {"name": "SmokeLayer", "rect": {"anchor": "bottom-left", "pos": [-256, 80], "size": [3072, 960]},
         "children": smoke_tiles}
      ]},
      {"name": "Logo", "rect": {"anchor": "top-stretch", "pos": [0, -500], "size": [0, 300]},
       "CanvasGroup": {"alpha": 0, "blocksRaycasts": False}, "children": [
        {"name": "TitleText", "rect": {"anchor": "top-stretch", "size": [0, 160]},
         "Text": {"text": "Quillhaven", "size": 128, "color": "#FFE9A8", "align": "MiddleCenter", "shadow": "#2A1E4A"}},
        {"name": "SubtitleText", "rect": {"anchor": "top-stretch", "pos": [0, -170], "size": [0, 96]},
         "Text": {"text": "― 霧にとざされた村 ―", "size": 64, "color": "#C9C3F0", "align": "MiddleCenter", "shadow": "#000000"},
         "TextLocalizer": {"englishText": "- The Village in the Fog -"}}
      ]},
      {"name": "Menu", "rect": {"anchor": "bottom-stretch", "size": [0, 600]}, "children": [
        button("StartButton", "はじめから", {"anchor": "bottom", "pos": [0, 330], "size": [560, 120]}, "New Game", "titleButton", 48, "#FFD36B"),
        button("ContinueButton", "つづきから", {"anchor": "bottom", "pos": [0, 170], "size": [560, 120]}, "Continue", "titleButton", 48),
        {"name": "VersionText", "rect": {"anchor": "bottom", "pos": [0, 40], "size": [800, 60]},
         "Text": {"text": "", "size": 32, "color": "#8C86B8", "align": "MiddleCenter"}}
      ]},
      {"name": "TestModeButton", "rect": {"anchor": "top-left", "size": [200, 200]},
       "InvisibleGraphic": {}, "Button": {}},
      {"name": "InitialDataPanel", "active": False, "rect": "stretch", "children": [
        {"name": "Dim", "style": "dim"},
        {"name": "Panel", "style": "panel", "rect": {"anchor": "center", "size": [820, 700]}, "children": [
          {"name": "Title", "style": "heading", "Text": {"text": "はじめから"}, "TextLocalizer": {"englishText": "New Game"}},
          {"name": "MessageText", "style": "message", "rect": {"anchor": "top-stretch", "pos": [0, -160], "size": [-112, 300]},
           "Text": {"text": "セーブデータがあります。\nはじめから遊ぶと、これまでの\n記録はすべて消えてしまいます。\n本当にはじめから遊びますか？"},
           "TextLocalizer": {"englishText": "There is a saved game.\nStarting over erases your progress so far.\nStart a new game anyway?"}},
          button("InitialDataYesButton", "はい", {"anchor": "bottom", "pos": [-190, 48], "size": [320, 120]}, "Yes"),
          button("InitialDataNoButton", "いいえ", {"anchor": "bottom", "pos": [190, 48], "size": [320, 120]}, "No")
        ]}
      ]},
      {"name": "TestModePanel", "active": False, "rect": "stretch", "children": [
        {"name": "Dim", "style": "dim"},
        {"name": "Panel", "style": "panel", "rect": {"anchor": "center", "size": [1000, 1500]}, "children": [
          {"name": "Title", "style": "heading", "Text": {"text": "テストモード"}},
          {"name": "Jumps", "rect": "stretch", "children": jump_buttons},
          {"name": "ProgressLabel", "style": "message", "rect": {"anchor": "top", "pos": [0, -720], "size": [920, 60]},
           "Text": {"text": "進行度（0〜64）を入れてロード", "align": "MiddleLeft"}},
          {"name": "DebugInputField", "style": "inset", "rect": {"anchor": "top", "pos": [-170, -800], "size": [580, 100]},
           "InputField": {"contentType": "DecimalNumber", "characterLimit": 8, "textComponent": "Text"},
           "children": [{"name": "Text", "rect": {"anchor": "stretch", "size": [-40, 0]},
                         "Text": {"text": "", "size": 40, "color": "#FFD36B", "align": "MiddleLeft"}}]},
          button("TestDataLoadButton", "ロード", {"anchor": "top", "pos": [310, -800], "size": [280, 100]}),
          button("ShowBannerButton", "バナー表示", {"anchor": "top", "pos": [-235, -960], "size": [450, 100]}),
          button("HideBannerButton", "バナー削除", {"anchor": "top", "pos": [235, -960], "size": [450, 100]}),
          button("InterstitialShowButton", "インタースティシャル表示", {"anchor": "top", "pos": [-235, -1080], "size": [450, 100]}),
          button("InterstitialDestroyButton", "インタースティシャル削除", {"anchor": "top", "pos": [235, -1080], "size": [450, 100]}),
          {"name": "NoticeText", "style": "message", "rect": {"anchor": "top", "pos": [0, -1190], "size": [920, 120]},
           "Text": {"text": "", "color": "#FF9A7A", "align": "MiddleCenter"}},
          button("TestPanelCloseButton", "とじる", {"anchor": "bottom", "pos": [0, 48], "size": [360, 110]}, "Close")
        ]}
      ]}
    ]}
  ]
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "content", "ui", "title.json")))
    args = ap.parse_args()
    with open(args.out, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", args.out)


if __name__ == "__main__":
    main()
