"""Main menu, map/mode/level selection, upgrade hub with skills and weapons, shop, gift packs, confirmation,
sign-in, missions, lucky draw, settings and the exit dialog."""
import math
from art import *
from inv import Area
from ui import *
import logo

MISSIONS = {4000: ('Kill 50 zombies', 'first mission'), 4001: ('Kill 1000 zombies', ''),
            4002: ('Kill 500 walkers', ''), 4003: ('Kill 500 nurses', ''), 4004: ('Kill 100 worms', ''),
            4005: ('Kill 100 wheelchair zombies', ''), 4006: ('Kill 100 bruisers', ''), 4007: ('Kill 100 zombie dogs', ''),
            4008: ('Kill 80 zombie police', ''), 4009: ('Kill 80 zombie cowboys', ''), 4010: ('Kill 80 zombie soldiers', ''),
            4011: ('Kill 100 fat zombies', ''), 4012: ('Kill 50 riot zombies', '')}
SKILLS = {1: ('FIRE BOMB', 'Drop fire on a spot; it burns longer each level.'),
          2: ('ICE BLAST', 'Freeze zombies in a 200 x 200 area for seconds.'),
          3: ('AIR STRIKE', 'Four strips of bombs across the whole field.'),
          4: ('VITALITY', 'More health for the shooter.'),
          5: ('GRIT', 'A tougher mind. (no effect in battle yet)'),
          6: ('RESOLVE', 'Never give up. (no effect in battle yet)'),
          7: ('PRECISION', 'Higher critical hit chance for every gun.'),
          8: ('QUICK HANDS', 'Shorter pause between bursts.'),
          9: ('STUN ROUNDS', 'Higher chance to stun with bullets.'),
          10: ('POWER ROUNDS', 'More damage for every bullet.'),
          11: ('PIERCING', 'Bullets pass through more zombies.')}
UNLOCK = {2: 'Needs FIRE BOMB level 4', 3: 'Needs FIRE BOMB 8 and ICE BLAST 6', 5: 'Needs VITALITY level 3',
          6: 'Needs GRIT level 3', 8: 'Needs PRECISION level 3', 9: 'Needs QUICK HANDS level 3',
          10: 'Needs QUICK HANDS level 5', 11: 'Needs STUN ROUNDS level 6'}
# Skill button centres (screen coordinates): skill 4 sits where the tutorial hand points (512, 383).
SKILL_POS = {1: (362, 540), 2: (512, 540), 3: (662, 540), 4: (512, 383), 5: (662, 383), 6: (812, 383),
             7: (212, 226), 8: (362, 226), 9: (512, 226), 11: (662, 226), 10: (812, 226)}
SKILL_LINKS = [(1, 2), (2, 3), (4, 5), (5, 6), (7, 8), (8, 9), (9, 11), (8, 10)]
BLUE, GREEN, RED, GOLD, GREY, PURPLE = (50, 110, 190), (40, 160, 60), (190, 60, 40), (210, 150, 30), (90, 95, 110), (120, 70, 170)


def close_button(name, pos):
    """The panels' red X, at pos in its panel."""
    return widget('Button', name, pos, normal=F('Menu_Button_Close.png'), pressed=F('Menu_Button_Closeun.png'),
                  disabled=F('Menu_Button_Close.png'))


def skill_icon(k, cx, cy, r):
    import icons  # the pictures of what each skill does (icons.py)
    return icons.skill_icon(k, cx, cy, r)


def build(out):
    a = Area('menus', 'Menus and the meta-game screens')
    m = a.sheet('Resourse/Menu.plist', note='menu buttons, panels and icons')
    # generic pieces
    import icons
    m.add('Menu_Button_Close.png', 70, 70, button(70, 70, None, RED) + icons.close_cross(35, 33, 15), 'close button')
    m.add('Menu_Button_Closeun.png', 70, 70, button(70, 70, None, RED, pressed=True) + icons.close_cross(35, 36, 15),
          'close button, pressed')
    m.add('Menu_Button_1.png', 190, 70, button(190, 70, None, GREEN), 'plain button (titles added by the game)')
    m.add('Menu_Button_Start.png', 270, 110, button(270, 110, None, (200, 70, 30)), 'start button face')
    m.add('Menu_ButtonSprite_GoOn.png', 150, 45, [text(75, 22, 'FIGHT!', size=32, fill=(255, 240, 200),
                                                        stroke=(90, 20, 0), lw=4)], 'start button label')
    m.add('Sprite_Gold.png', 40, 40, diamond_icon(20, 20, 17), 'diamond price mark')
    m.add('Sprite_Money.png', 40, 40, coin_icon(20, 20, 17), 'coin price mark')
    for name, label_, c in (('Menu_Task', 'MISSIONS', BLUE), ('Menu_Lucky', 'LUCKY', PURPLE), ('Menu_Gift', 'GIFT', RED),
                            ('Menu_Back', 'BACK', GREY), ('Menu_Mode', 'MODE', GOLD), ('Confirm_Yes', 'YES', GREEN),
                            ('Confirm_No', 'NO', RED), ('Exit_Yes', 'QUIT', RED), ('Exit_No', 'STAY', GREEN),
                            ('Mode_Easy', 'EASY', GREEN), ('Mode_Normal', 'NORMAL', GOLD), ('Mode_Hard', 'HARD', RED),
                            ('Tab_Skill', 'SKILLS', BLUE), ('Task_OK', 'OK', GREEN), ('Weapon_Buy', 'BUY', GOLD),
                            ('Weapon_Equip', 'EQUIP', GREEN), ('Weapon_Remove', 'REMOVE', GREY)):
        size = {'Menu_Task': (150, 80), 'Menu_Lucky': (150, 80), 'Menu_Gift': (150, 80), 'Menu_Back': (100, 64),
                'Menu_Mode': (200, 70), 'Mode_Easy': (320, 90), 'Mode_Normal': (320, 90), 'Mode_Hard': (320, 90),
                'Tab_Skill': (190, 70), 'Weapon_Buy': (110, 56), 'Weapon_Equip': (110, 56),
                'Weapon_Remove': (110, 56)}.get(name, (190, 70))
        btn_frames(m, name, size[0], size[1], label_, c)
    btn_frames(m, 'Tab_Weapon', 190, 70, 'WEAPONS', BLUE)
    m.add('ButtonSprite_Weapon.png', 190, 70, button(190, 70, 'WEAPONS', BLUE), 'weapon tab (tutorial spotlight copy)')
    icon_button_frames(m, 'Menu_Setting', 80, 80, GREY, [ell(40, 36, 20, stroke=(255, 255, 255), lw=7)] +
                       [line([(40 + 18 * math.cos(math.radians(t)), 36 + 18 * math.sin(math.radians(t))),
                              (40 + 27 * math.cos(math.radians(t)), 36 + 27 * math.sin(math.radians(t)))],
                             (255, 255, 255), 7) for t in range(0, 360, 45)])
    icon_button_frames(m, 'Menu_MoneyBox', 220, 56, (60, 50, 30), coin_icon(28, 26, 20) +
                       icons.plus_sign(200, 26, 10))
    icon_button_frames(m, 'Menu_GoldBox', 180, 56, (30, 50, 70), diamond_icon(28, 26, 20) +
                       icons.plus_sign(160, 26, 10))
    m.add('Menu_Panel.png', 900, 560, panel(900, 560), 'large panel')
    m.add('Menu_PanelSmall.png', 560, 400, panel(560, 400), 'small panel')

    # ---- main menu ----
    a.picture('Menu/MenuBG.jpg', 1280, 720, logo.city_background(5, (30, 40, 80), (120, 60, 90)) +
              [rect(0, 0, 1280, 720, fill=(0, 0, 0, 90))], 'main menu background', quality=88)
    a.layout('Menu/MenuScene.csb', node('MenuScene', children=[
        image('MenuBG', (640, 360), file='Menu/MenuBG.jpg', touchEnabled=False)], size=(1280, 720)), [],
        'main menu background')
    menu = [btn('Button_Back', (60, 670), 'Menu_Back'),
            btn('Button_Money', (760, 680), 'Menu_MoneyBox', children=[label('Text_Money', (125, 28), '5000', 26)]),
            btn('Button_Gold', (1010, 680), 'Menu_GoldBox', children=[label('Text_Gold', (105, 28), '5', 26,
                                                                               colour=(150, 230, 255))]),
            btn('Button_Setting', (1225, 672), 'Menu_Setting'),
            btn('Button_Task', (115, 290), 'Menu_Task'),
            btn('Button_Lucky', (115, 400), 'Menu_Lucky'),
            btn('Button_Gift', (115, 510), 'Menu_Gift')]
    a.layout('Menu/MenuLayer.csb', node('MenuLayer', children=menu, size=(1280, 720)), ['Resourse/Menu.plist'],
             'main menu button bar; the missions button is where the tutorial hand points (0.1 W, 0.3 H)')
    m.add('Menu_ExitBG.png', 560, 320, panel(560, 320, alpha=255) +
          [text(280, 110, 'Leave the game?', size=36, stroke=None)], 'exit dialog (opaque: nothing shows through it)')
    a.layout('Menu/ExitLayer.csb', node('ExitLayer', children=[
        image('ExitCover', (640, 360), file='black.png', scale=[1280, 720], touchEnabled=False),
        image('ExitBG', (640, 360), 'Menu_ExitBG.png', children=[btn('Button_Confim', (160, 70), 'Exit_Yes'),
                                                                 btn('Button_Cancle', (400, 70), 'Exit_No')])],
        size=(1280, 720)), ['Resourse/Menu.plist'], 'exit confirmation')
    a.picture('Resourse/BG_Gift.png', 700, 460, panel(700, 460, 'GIFT PACK', base=(90, 30, 40)) + [
        text(350, 130, 'FREE for you:', size=30, stroke=None)] + diamond_icon(200, 210, 30) +
        [text(240, 210, '100 diamonds', size=28, align='left', stroke=None)] + coin_icon(200, 270, 28) +
        [text(240, 270, '200000 coins', size=28, align='left', stroke=None),
         text(350, 335, '+ guns EagleEye, Gatling and Mortar', size=26, fill=(255, 220, 120), stroke=None)],
        'gift pack popup')
    a.picture('Resourse/Button_Buy.png', 240, 80, button(240, 80, 'TAKE IT!', GREEN), 'gift pack take button')

    # ---- map, mode and level selection ----
    names = ['METRO STATION', 'CITY STREET', 'HOSPITAL', 'SHOPPING MALL', 'RESEARCH LAB']
    colours = [(70, 72, 80), (90, 70, 60), (140, 170, 180), (150, 120, 95), (60, 80, 85)]
    for k in range(5):
        m.add('Map_Table%d.png' % (k + 1), 400, 300, panel(400, 300, base=colours[k]) +
              [text(200, 120, 'MAP %d' % (k + 1), size=64, fill=(255, 255, 255), stroke=(0, 0, 0), lw=5),
               text(200, 200, names[k], size=30, fill=(255, 220, 150), stroke=(0, 0, 0)),
               text(200, 250, 'levels %d-%d' % (6 * k + 1, 6 * k + 6), size=22, stroke=None)], 'map %d card' % (k + 1))
    m.add('Map_Selected.png', 440, 340, [rect(4, 4, 432, 332, stroke=(255, 220, 60), lw=8, r=24),
                                         rect(0, 0, 440, 340, stroke=(255, 240, 150, 120), lw=4, r=26)],
          'selected map glow')
    tables = []
    for k in range(5):
        x = 640 + 500 * k
        tables.append(image('Map_Selected_%d' % (k + 1), (x, 220), 'Map_Selected.png', visible=False))
        tables.append(image('MapTable_%d' % (k + 1), (x, 220), 'Map_Table%d.png' % (k + 1), touchEnabled=False))
    mapl = [widget('ScrollView', 'MapScroll', (0, 110), [1280, 440], innerSize=[3280, 440], direction='horizontal',
                   inertia=False, children=tables),
            btn('ModeSelected', (1150, 60), 'Menu_Mode')]
    a.layout('Menu/MapLayer.csb', node('MapLayer', children=mapl, size=(1280, 720)), ['Resourse/Menu.plist'],
             'map table: cards 500 apart in a 3280-wide scroll area, card k centred when the area is at -500 k')
    modes = [image('ModeBG', (640, 360), 'Menu_PanelSmall.png', children=[
        label('ModeTitle', (280, 360), 'CHOOSE A MODE', 30),
        btn('Mode_btn_1', (280, 270), 'Mode_Easy'), btn('Mode_btn_2', (280, 170), 'Mode_Normal'),
        btn('Mode_btn_3', (280, 70), 'Mode_Hard'), close_button('Mode_Close', (530, 370))])]
    a.layout('Menu/ModeLayer.csb', node('ModeLayer', children=modes, size=(1280, 720)), ['Resourse/Menu.plist'],
             'mode list')
    for k in range(1, 7):
        btn_frames(m, 'Level_Btn%d' % k, 140, 140, str(k), (70, 110, 160), size=64)
    m.add('Level_Marker.png', 160, 160, [ell(80, 80, 74, stroke=(255, 255, 255), lw=6)], 'next-level marker')
    m.add('Level_NoGrade.png', 54, 54, [], 'no grade yet')
    m.add('Level_Frame.png', 560, 420, panel(560, 420, 'CHOOSE A LEVEL'), 'level list frame')
    cells = []
    origin = (398, 110)
    for k in range(1, 7):
        x = [512, 678, 845][(k - 1) % 3] - origin[0]
        y = (390 if k <= 3 else 215) - origin[1]
        cells.append(btn('SelectLevelBG_%d' % k, (x, y), 'Level_Btn%d' % k, children=[
            sprite('StageLevel_%d' % k, (112, 28), 'Level_NoGrade.png'),
            sprite('ch_%d' % k, (70, 70), 'Level_Marker.png', visible=False)]))
    a.layout('Menu/LevelLayer.csb', node('LevelLayer', children=[
        image('FrameSprite_Level', (origin[0] + 280, origin[1] + 210), 'Level_Frame.png',
              children=cells + [close_button('Level_Close', (530, 390))])],
        size=(1280, 720)), ['Resourse/Menu.plist', 'Resourse/MapLevel.plist'],
        'level list; levels 1, 2, 3 are where the tutorial hand points (x 0.4, 0.53, 0.66 W)')

    # ---- upgrade hub ----
    a.picture('Upgrade/UpgradeBG.jpg', 1280, 720, [lgrad(0, 0, 0, 720, [[0, 40, 45, 60], [1, 15, 15, 22]]),
                                                   speckle(0, 0, 1280, 720, 9, 3000, (255, 255, 255, 30), 2),
                                                   rect(0, 640, 1280, 80, fill=(0, 0, 0, 120))],
              'upgrade hub background', quality=88)
    a.layout('Upgrade/UpgradeScene.csb', node('UpgradeScene', children=[
        image('UpgradeBG', (640, 360), file='Upgrade/UpgradeBG.jpg', touchEnabled=False)], size=(1280, 720)), [],
        'upgrade hub background; the skill and weapon panels are added to this root')
    hub = [btn('Upgrade_Back', (60, 677), 'Menu_Back'),
           btn('Button_Upgrade', (266, 677), 'Tab_Skill'),
           btn('Button_Weapon', (466, 677.2), 'Tab_Weapon'),
           btn('Upgrade_TextBG_Money', (780, 680), 'Menu_MoneyBox',
               children=[label('Upgrade_Text_Money', (125, 28), '5000', 26)]),
           btn('Upgrade_TextBG_Gold', (1010, 680), 'Menu_GoldBox',
               children=[label('Upgrade_Text_Gold', (105, 28), '5', 26, colour=(150, 230, 255))]),
           btn('Upgrade_Button_Setting', (1225, 677), 'Menu_Setting'),
           widget('Button', 'UpGrade_Button_Con', (1010, 38), anchor=[0, 0], normal=F('Menu_Button_Start.png'),
                  pressed=F('Menu_Button_Start.png'), disabled=F('Menu_Button_Start.png'), touchEnabled=True,
                  enabled=True, bright=True,
                  children=[image('GoOn', (78, 42), 'Menu_ButtonSprite_GoOn.png', anchor=(0, 0))])]
    a.layout('Upgrade/UpgradeLayer.csb', node('UpgradeLayer', children=hub, size=(1280, 720)),
             ['Resourse/Menu.plist'], 'hub bar; the start button and the weapon tab sit under the tutorial spotlights')

    # ---- skills ----
    sk = a.sheet('Upgrade/Skill.plist', note='skill tree buttons, skill cards and unlock conditions')
    for k in range(1, 12):
        for suffix, pressed, dim in (('', False, False), ('_p', True, False), ('_d', False, True)):
            ops = [rect(4, 6, 102, 100, fill=(0, 0, 0, 100), r=20),
                   rect(2, 2 + (3 if pressed else 0), 102, 100, fill=(255, 220, 90) if pressed else (60, 70, 90),
                        stroke=(255, 255, 255) if pressed else (20, 20, 30), lw=3, r=20)]
            ops += skill_icon(k, 55, 45 + (3 if pressed else 0), 30)
            if dim:
                ops.append(rect(2, 2, 102, 100, fill=(0, 0, 0, 140), r=20))
            sk.add('Skill_Btn%d%s.png' % (k, suffix), 110, 110, ops, 'skill %d button%s' % (k, suffix))
        name, desc = SKILLS[k]
        sk.add('Skill_%d.png' % k, 320, 180, panel(320, 180, base=(40, 50, 70)) + skill_icon(k, 55, 60, 36) +
               [text(190, 60, name, size=26, stroke=None, fill=(255, 230, 150)),
                text(160, 130, desc, size=18, stroke=None, wrap=290)], 'skill %d card: %s' % (k, name))
        if k in UNLOCK:
            sk.add('unlockskill%d.png' % k, 320, 60, [rect(0, 0, 320, 60, fill=(60, 20, 20, 220), r=12),
                                                      text(160, 30, UNLOCK[k], size=19, stroke=None, wrap=300)],
                   'unlock condition of skill %d' % k)
    sk.add('Skill_Locked.png', 200, 60, [rect(0, 0, 200, 60, fill=(0, 0, 0, 200), r=12),
                                         text(100, 30, 'LOCKED', size=30, fill=(255, 90, 60), stroke=None)],
           'not owned yet')
    band = [(0, 0)]
    bg = [rect(0, 0, 1240, 470, fill=(20, 25, 35, 200), stroke=(90, 110, 140), lw=3, r=20)]
    for s1, s2 in SKILL_LINKS:
        (x1, y1), (x2, y2) = SKILL_POS[s1], SKILL_POS[s2]
        bg.append(line([(x1 - 20, 625 - y1), (x2 - 20, 625 - y2)], (200, 180, 120), 6))
    for y, t in ((540, 'ACTIVE'), (383, 'BODY'), (226, 'GUNS')):
        bg.append(text(40, 625 - y, t, size=22, align='left', fill=(200, 200, 220), stroke=None))
    sk.add('Skill_BandBG.png', 1240, 470, bg, 'skill tree backing with its links')
    buttons = []
    for k in range(1, 12):
        x, y = SKILL_POS[k]
        buttons.append(widget('Button', 'Skill_%d' % k, (x, y), normal=F('Skill_Btn%d.png' % k),
                              pressed=F('Skill_Btn%d_p.png' % k), disabled=F('Skill_Btn%d_d.png' % k),
                              children=[label('Skill_%d_Level' % k, (55, 14), '1', 18, box=[60, 24])]))
    btn_frames(sk, 'Skill_BuyMoney', 150, 60, 'BUY', GOLD)
    btn_frames(sk, 'Skill_BuyGold', 150, 60, 'BUY', BLUE)
    band_kids = [image('SkillBandBG', (640, 390), 'Skill_BandBG.png', touchEnabled=False)] + buttons + [
        sprite('Skill_Text_sp', (1070, 480), 'Skill_1.png', visible=False),
        label('Skill_NowText', (1070, 360), '0.00', 26, visible=False, box=[300, 36]),
        label('Skill_NextText', (1070, 315), '0.00', 26, colour=(150, 255, 150), visible=False, box=[300, 36]),
        sprite('Skill_unlock_sp', (1070, 345), 'Skill_Locked.png', visible=False),
        sprite('Skill_con_1', (1070, 270), 'unlockskill2.png', visible=False),
        btn('Skill_Buton_Gold', (750, 75), 'Skill_BuyGold'),
        btn('Skill_Buton_Money', (922, 75), 'Skill_BuyMoney'),
        label('Skill_Text_Gold', (750, 125), '0', 24, colour=(150, 230, 255)),
        label('Skill_Text_Money', (922, 125), '0', 24, colour=(255, 220, 90))]
    a.layout('Upgrade/SkillLayer.csb', node('SkillLayer', children=[
        wpanel('Skill_Band', (0, 0), (1280, 640), children=band_kids)], size=(1280, 720)),
        ['Upgrade/Skill.plist', 'Resourse/Menu.plist'],
        'skill tree; skill 4 and the coin buy button are where the tutorial hand points')

    # ---- weapons ----
    wp = a.sheet('Upgrade/Weapon.plist', note='weapon screen pieces')
    wp.add('Bag_BG.png', 540, 160, [rect(0, 0, 540, 160, fill=(20, 25, 35, 220), stroke=(120, 130, 150), lw=3, r=16)] +
           [rect(20 + 100 * i + 4, 30, 92, 100, fill=(50, 55, 70), stroke=(90, 100, 120), lw=2, r=10) for i in range(5)] +
           [text(70 + 100 * i, 142, 'SLOT %d' % (i + 1), size=13, stroke=None, fill=(180, 180, 200)) for i in range(5)],
           'equipment bar: five slots 100 wide from x 20')
    wp.add('Bag_Light.png', 100, 110, [rect(4, 4, 92, 102, stroke=(255, 220, 60), lw=5, r=12)], 'selected slot marker')
    wp.add('WeaponInfoBG.png', 760, 394, panel(760, 394, base=(35, 40, 55)) +
           [text(470, 94, 'DAMAGE', size=18, align='right', stroke=None),
            text(470, 154, 'RATE', size=18, align='right', stroke=None),
            text(470, 214, 'AMMO COST', size=18, align='right', stroke=None)],
           'weapon information block; the price line is a text of the layout (shown for guns not owned)')
    for bar_name, c in (('Harm', (230, 80, 60)), ('Speed', (80, 200, 240)), ('Cost', (240, 200, 60))):
        wp.add('Weapon_Bar%s.png' % bar_name, 240, 22, [rect(0, 0, 240, 22, fill=c, r=8)], '%s bar' % bar_name)
    wp.add('Weapon_BarBG.png', 248, 30, [rect(0, 0, 248, 30, fill=(0, 0, 0, 180), r=10)], 'bar backing')
    for i, (t, c) in enumerate((('CRIT', (255, 120, 60)), ('STUN', (230, 230, 90)), ('PIERCE', (150, 200, 240))), 1):
        wp.add('Weapon_Attr%d.png' % i, 80, 32, [rect(0, 0, 80, 32, fill=c, r=10),
                                                 text(40, 16, t, size=16, fill=(30, 30, 30), stroke=None)],
               'attribute mark %s' % t)
    wp.add('Weapon_Title.png', 430, 60, [text(215, 30, 'WEAPONS', size=36, fill=(255, 220, 150), stroke=(60, 30, 0))],
           'list title')
    item = image('listItem', (0, 0), 'WeaponBG.png', anchor=(0, 0), touchEnabled=True, children=[
        image('Image_Logo', (80, 48), '1.png'),
        btn('Button_Purchase', (370, 48), 'Weapon_Buy'),
        btn('Button_Equip', (370, 48), 'Weapon_Equip', visible=False),
        btn('Button_DisEquip', (370, 48), 'Weapon_Remove', visible=False)])
    info = wpanel('weaponInfo', (500, 236), (760, 394), children=[
        image('WeaponInfoBack', (380, 197), 'WeaponInfoBG.png', touchEnabled=False),
        label('Text_Name', (190, 350), 'Carbine', 32, colour=(255, 230, 150), box=[320, 44]),
        image('Image_Big', (190, 200), 'Carbine.png'),
        image('BarBackHarm', (610, 300), 'Weapon_BarBG.png'), bar('LoadingBar_Harm', (610, 300), 'Weapon_BarHarm.png'),
        image('BarBackSpeed', (610, 240), 'Weapon_BarBG.png'), bar('LoadingBar_Speed', (610, 240), 'Weapon_BarSpeed.png'),
        image('BarBackCost', (610, 180), 'Weapon_BarBG.png'), bar('LoadingBar_Cost', (610, 180), 'Weapon_BarCost.png'),
        image('add1', (420, 110), 'Weapon_Attr1.png', visible=False),
        image('add2', (510, 110), 'Weapon_Attr2.png', visible=False),
        image('add3', (600, 110), 'Weapon_Attr3.png', visible=False),
        label('Text_Price', (470, 70), 'PRICE', 18, anchor=(1, 0.5), box=[120, 26]),
        image('Image_CostType', (510, 70), 'Sprite_Money.png'),
        label('Text_Money', (540, 70), '0', 28, anchor=(0, 0.5), colour=(255, 220, 90), box=[180, 36])])
    weapons = [image('WeaponTitle', (255, 560), 'Weapon_Title.png', touchEnabled=False),
               widget('ListView', 'weaponList', (40, 236), [430, 290], innerSize=[430, 290], direction='vertical',
                      inertia=True, itemsMargin=8, children=[item]),
               wpanel('bagList', (432, 60), (540, 160), image=F('Bag_BG.png'), children=[
                   image('Wp_%d' % i, (70 + 100 * i, 80), '1.png', visible=False) for i in range(5)] +
                   [image('Wp_Light', (60, 80), 'Bag_Light.png')]),
               info]
    a.layout('Upgrade/WeaponLayer.csb', node('WeaponLayer', children=weapons, size=(1280, 720)),
             ['Upgrade/Weapon.plist', 'Resourse/GunInfo.plist', 'Resourse/Menu.plist'],
             'weapon screen; the bar sits at the screen origin so that its slot arithmetic matches its picture')

    # ---- shop, gift packs, confirmation ----
    sh = a.sheet('Menu/Shop.plist', note='shop and gift pack pieces')
    sh.add('Shop_Band.png', 1000, 560, panel(1000, 560, 'SHOP'), 'shop panel')
    packs = [('Buy_01', 'coins', 50000), ('Buy_03', 'diamonds', 10), ('Buy_04', 'diamonds', 50),
             ('Buy_05', 'diamonds', 120), ('Buy_06', 'diamonds', 260)]
    for name, what, n in packs:
        icon = coin_icon(115, 80, 40) if what == 'coins' else diamond_icon(115, 80, 40)
        icon_button_frames(sh, 'Shop_' + name, 230, 200, (60, 70, 100), icon + [
            text(115, 150, '%d %s' % (n, what), size=22, stroke=None)])
    sh.add('Shop_Gift.png', 300, 200, panel(300, 200, base=(120, 40, 50)) +
           [text(150, 34, 'FIRST GIFT', size=26, stroke=None),
            rect(115, 62, 70, 56, fill=(230, 60, 60), stroke=(120, 20, 20), lw=3), rect(142, 62, 16, 56, fill=(255, 220, 90))],
           'first-purchase gift picture')
    btn_frames(sh, 'Shop_GiftBtn', 200, 54, 'OPEN GIFTS', GOLD, size=22)
    sh.add('Shop_Light.png', 60, 60, [poly(star(30, 30, 28, 8, 4), fill=(255, 255, 200, 220))], 'rotating sparkle')
    shop_kids = [btn('Shop_Close', (970, 530), 'Menu_Button_Close'),
                 btn('Buy_01', (280, 360), 'Shop_Buy_01'),
                 image('Buy_02', (700, 360), 'Shop_Gift.png')]
    for k, name in enumerate(('Buy_03', 'Buy_04', 'Buy_05', 'Buy_06')):
        shop_kids.append(btn(name, (125 + 250 * k, 130), 'Shop_' + name,
                             children=[image('light_0%d' % (k + 1), (200, 170), 'Shop_Light.png')]))
    for k in shop_kids:
        if k['name'] == 'Shop_Close':
            k['normal'], k['pressed'], k['disabled'] = F('Menu_Button_Close.png'), F('Menu_Button_Closeun.png'), \
                F('Menu_Button_Close.png')
    a.layout('Menu/ShopLayer.csb', node('ShopLayer', children=[
        image('Shop_Band', (640, 350), 'Shop_Band.png', children=shop_kids),
        btn('Button_Click', (840, 385), 'Shop_GiftBtn')], size=(1280, 720)),
        ['Menu/Shop.plist', 'Resourse/Menu.plist'], 'currency shop')
    sh.add('Reward_Band.png', 1000, 540, panel(1000, 540, 'GIFT PACKS'), 'gift packs panel')
    for k, n in enumerate((10, 50, 120, 260), 1):
        extra = [text(115, 40, '+ gun Rocketeer', size=18, fill=(255, 220, 120), stroke=None)] if k == 1 else []
        icon_button_frames(sh, 'Reward_Pack%d' % k, 230, 260, (90, 50, 110), diamond_icon(115, 110, 44) + extra + [
            text(115, 200, '%d diamonds' % n, size=24, stroke=None)])
    icon_button_frames(sh, 'Reward_Pack5', 300, 70, GREY, [], 'MORE SOON')
    sh.add('Reward_Cover.png', 64, 64, [rect(0, 0, 64, 64, fill=(0, 0, 0, 150))], 'dark cover (scaled to the screen)')
    rb = [btn('Reward_Close', (970, 510), 'Menu_Button_Close')]
    rb[0]['normal'], rb[0]['pressed'], rb[0]['disabled'] = F('Menu_Button_Close.png'), F('Menu_Button_Closeun.png'), \
        F('Menu_Button_Close.png')
    for k in range(1, 5):
        rb.append(btn('Reward_Buy_0%d' % k, (125 + 250 * (k - 1), 290), 'Reward_Pack%d' % k,
                      children=[image('Reward_light_0%d' % k, (200, 230), 'Shop_Light.png')]))
    rb.append(btn('Reward_Buy_05', (500, 70), 'Reward_Pack5'))
    cover = widget('Button', 'Button_Cover', (640, 360), [64, 64], normal=F('Reward_Cover.png'),
                   pressed=F('Reward_Cover.png'), disabled=F('Reward_Cover.png'), scale=[20, 11.25])
    a.layout('Menu/RewardLayer.csb', node('RewardLayer', children=[cover, image('Reward_Band', (640, 350),
                                                                                'Reward_Band.png', children=rb)],
                                          size=(1280, 720)), ['Menu/Shop.plist', 'Resourse/Menu.plist'],
             'first-purchase gift packs')
    sh.add('Confirm_BG.png', 640, 400, panel(640, 400, 'CONFIRM'), 'confirmation dialog panel')
    for name, s in (('Confirm_BuyDiamond.png', 'Get these diamonds?'), ('Confirm_BuyCoin.png', 'Get these coins?'),
                    ('Confirm_MoreDiamond.png', 'Not enough diamonds! Open the shop?'),
                    ('Confirm_MoreCoin.png', 'Not enough coins! Open the shop?')):
        sh.add(name, 560, 70, [text(280, 35, s, size=28, stroke=None, fill=(255, 240, 200), wrap=540)], 'dialog text: ' + s)
    conf = [image('ConfirmBG', (340, 210), 'Confirm_BG.png', touchEnabled=False),
            image('DiamondPurchase', (340, 310), 'Confirm_BuyDiamond.png'),
            image('GoldPurchase', (340, 310), 'Confirm_BuyCoin.png', visible=False),
            image('MoreDiamond', (340, 260), 'Confirm_MoreDiamond.png', visible=False),
            image('MoreGold', (340, 260), 'Confirm_MoreCoin.png', visible=False),
            label('goods', (340, 250), '', 40, colour=(255, 230, 120), box=[300, 50]),
            label('price', (340, 205), '', 24, box=[300, 34]),
            btn('Button_Yes', (216, 139), 'Confirm_Yes'), btn('Button_No', (431, 139), 'Confirm_No')]
    a.layout('Menu/ConfirmLayer.csb', node('ConfirmLayer', children=conf, size=(680, 420)),
             ['Menu/Shop.plist', 'Resourse/Menu.plist'],
             'confirmation dialog, 680 x 420, placed by its caller (the shop puts it at 300, 100)')

    # ---- sign-in ----
    sg = a.sheet('Menu/Sign.plist', note='seven-day sign-in')
    rewards = ['1000 coins', '1 diamond', '5000 coins', '4 diamonds', '8000 coins', '10 diamonds', '15000 coins + gun']
    btn_frames(sg, 'Sign_Day', 150, 150, None, (70, 80, 110))
    sg.add('SignToday.png', 150, 150, button(150, 150, None, GOLD) + [rect(4, 4, 142, 138, stroke=(255, 255, 200), lw=5,
                                                                           r=30)], "today's card")
    sg.add('SignBackGround.png', 150, 150, button(150, 150, None, (90, 80, 50), pressed=True), 'card pressed')
    sg.add('Received.png', 150, 150, [ell(110, 40, 28, fill=(40, 170, 60), stroke=(255, 255, 255), lw=3),
                                      line([(96, 40), (106, 52), (126, 28)], (255, 255, 255), 6)], 'taken (tick)')
    sg.add('UnReceived.png', 150, 150, [ell(110, 40, 28, fill=(180, 50, 40), stroke=(255, 255, 255), lw=3),
                                        line([(98, 28), (122, 52)], (255, 255, 255), 6),
                                        line([(122, 28), (98, 52)], (255, 255, 255), 6)], 'missed (cross)')
    sg.add('Sign_Empty.png', 150, 150, [], 'nothing to mark yet')
    sg.add('Sign_BG.png', 860, 500, panel(860, 500, 'DAILY SIGN-IN'), 'sign-in panel')
    for k in range(1, 8):
        icon = coin_icon(75, 70, 30) if k % 2 == 1 else diamond_icon(75, 70, 30)
        sg.add('Sign_Reward%d.png' % k, 140, 140, [text(70, 18, 'DAY %d' % k, size=22, stroke=None)] + icon +
               [text(70, 120, rewards[k - 1], size=17 if k < 7 else 14, stroke=None, wrap=136)], 'day %d reward' % k)
    sign = [image('SignBG', (640, 330), 'Sign_BG.png', touchEnabled=False)]
    pos = [(384, 405), (554, 405), (724, 405), (894, 405), (469, 235), (639, 235), (809, 235)]
    for k, (x, y) in enumerate(pos, 1):
        sign.append(btn('Button_%d' % k, (x, y), 'Sign_Day', children=[image('Reward%d' % k, (75, 75),
                                                                             'Sign_Reward%d.png' % k,
                                                                             touchEnabled=False)]))
    for k, (x, y) in enumerate(pos, 1):
        sign.append(image('Image_%d' % k, (x, y), 'Sign_Empty.png', touchEnabled=False))
    a.layout('Menu/SignLayer.csb', node('SignLayer', children=sign, size=(1280, 720)), ['Menu/Sign.plist'],
             'sign-in calendar; day 1 is where the tutorial hand points (0.3 W, 0.5 H)')

    # ---- missions ----
    mi = a.sheet('Resourse/MissionInfo.plist', note='one picture per mission, stating it in words')
    for mid, (s, note) in MISSIONS.items():
        mi.add('%d.png' % mid, 420, 70, [rect(0, 0, 420, 70, fill=(30, 35, 50, 230), stroke=(120, 130, 160), lw=2, r=12),
                                         text(210, 35, s, size=26, stroke=None)] + diamond_icon(395, 35, 14),
               'mission %d: %s' % (mid, s))
    ms = a.sheet('Menu/Mission.plist', note='missions panel')
    ms.add('Task_Frame.png', 900, 560, panel(900, 560), 'missions frame')
    ms.add('Task_Board.png', 840, 440, [rect(0, 0, 840, 440, fill=(0, 0, 0, 80), r=16),
                                        text(420, 50, 'DAILY MISSIONS  (2 diamonds each)', size=28, stroke=None,
                                             fill=(255, 220, 150))], 'missions board')
    btn_frames(ms, 'Task_Btn', 150, 64, None, GREEN)
    ms.add('Task_Error.png', 600, 300, panel(600, 300, 'NO MISSIONS') +
           [text(300, 140, "Today's missions need the date from the time server. Please try again later.", size=22,
                 stroke=None, wrap=520)], 'error board')
    nodes = []
    for k, y in enumerate((286, 176, 66), 1):
        nodes.append(node('Node_Task_%d' % k, (0, y), children=[
            sprite('Sprite_TaskConcent_%d' % k, (300, 0), '4001.png'),
            btn('Task_Button_%d' % k, (676, 0), 'Task_Btn', children=[label('Task_JD_0%d' % k, (75, 32), '0/0', 22)])]))
    frame = image('FrameSprite_Task', (640, 340), 'Task_Frame.png', children=[
        image('Sprite_TaskBG', (450, 250), 'Task_Board.png', children=nodes),
        image('Error', (450, 280), 'Task_Error.png', visible=False, children=[btn('Button_NetError', (300, 50), 'Task_OK')]),
        widget('Button', 'Task_Close', (870, 530), normal=F('Menu_Button_Close.png'), pressed=F('Menu_Button_Closeun.png'),
               disabled=F('Menu_Button_Close.png'))])
    a.layout('Menu/MissionLayer.csb', node('MissionLayer', children=[frame], size=(1280, 720)),
             ['Menu/Mission.plist', 'Resourse/MissionInfo.plist', 'Resourse/Menu.plist'],
             "missions; mission 1's button is where the tutorial hand points (0.7 W, 0.46 H)")

    # ---- lucky draw ----
    lk = a.sheet('Resourse/Lucky.plist', note='lucky draw cards')
    for k, (title, c) in enumerate((('COINS', GOLD), ('DIAMONDS', BLUE), ('BIG DIAMONDS', PURPLE)), 1):
        lk.add('Sprite_Lucky_Card%d.png' % k, 260, 340, panel(260, 340, base=c) + [text(130, 40, title, size=26,
                                                                                          stroke=None)],
               'card %d face' % k)
    lk.add('Sprite_Lucky_BG.png', 260, 340, panel(260, 340, base=(50, 50, 60)) + [text(130, 40, 'YOU WON', size=26,
                                                                                       stroke=None)], 'card after a draw')
    for i in range(4):
        sx = abs(math.cos(i * math.pi / 4))
        lk.add('Sprite_Turn_%d.png' % i, 120, 120, [save(60, 60, sx=max(0.1, sx)), rect(-50, -50, 100, 100,
                                                                                        fill=(255, 220, 90),
                                                                                        stroke=(120, 80, 0), lw=4, r=14),
                                                     text(0, 0, '?', size=60, stroke=None, fill=(120, 80, 0)), restore()],
               'prize turning %d of 4' % (i + 1))
    lk.add('Sprite_Win_Money.png', 120, 120, coin_icon(60, 60, 50), 'coin prize')
    lk.add('Sprite_Win_Gold.png', 120, 120, diamond_icon(60, 60, 50), 'diamond prize')
    lk.add('Lucky_BandBG.png', 1000, 520, panel(1000, 520, 'LUCKY DRAW'), 'lucky draw panel')
    for k, (cost, c) in enumerate((('800 coins', GOLD), ('4 diamonds', BLUE), ('10 diamonds', PURPLE)), 1):
        btn_frames(lk, 'Lucky_Draw%d' % k, 200, 64, 'DRAW ' + cost, c, size=22)
    cards = []
    for k in range(1, 4):
        cards.append(image('Lucky_T_0%d' % k, (200 + 300 * (k - 1), 250), 'Sprite_Lucky_Card%d.png' % k, children=[
            btn('Lucky_btn_0%d' % k, (130, 40), 'Lucky_Draw%d' % k),
            sprite('Lucky_Win_0%d' % k, (130, 200), 'Sprite_Turn_0.png'),
            label('Lucky_Num_%d' % k, (130, 120), '0', 34, colour=(255, 240, 150))]))
    close = widget('Button', 'Lucky_Close', (970, 490), normal=F('Menu_Button_Close.png'),
                   pressed=F('Menu_Button_Closeun.png'), disabled=F('Menu_Button_Close.png'))
    a.layout('Menu/LuckyLayer.csb', node('LuckyLayer', children=[
        image('Lucky_Band', (640, 350), 'Lucky_BandBG.png', children=cards + [close])], size=(1280, 720)),
        ['Resourse/Lucky.plist', 'Resourse/Menu.plist'], 'lucky draw')

    # ---- settings ----
    st = a.sheet('Menu/Setting.plist', note='settings panel')
    st.add('Setting_BandBG.png', 560, 400, panel(560, 400, 'SETTINGS'), 'settings panel')
    st.add('Setting_Inner.png', 460, 250, [rect(0, 0, 460, 250, fill=(0, 0, 0, 80), r=16)], 'switch area')
    for name, glyph in (('Music', 'MUSIC'), ('Sound', 'SOUND')):
        st.add('Set_%s.png' % name, 160, 160, button(160, 160, None, GREEN) + [
            text(80, 60, glyph, size=28, stroke=None), text(80, 110, 'ON', size=34, stroke=None)], '%s switch: on' % name)
        st.add('Set_%s_p.png' % name, 160, 160, button(160, 160, None, RED, pressed=True) + [
            text(80, 63, glyph, size=28, stroke=None), text(80, 113, 'OFF', size=34, stroke=None)],
            '%s switch: off (the highlighted look)' % name)
        st.add('Set_%s_d.png' % name, 160, 160, button(160, 160, glyph, GREY, disabled=True), '%s switch disabled' % name)
    setting = image('Setting_Band', (640, 360), 'Setting_BandBG.png', children=[
        widget('Button', 'Setting_Close', (530, 370), normal=F('Menu_Button_Close.png'),
               pressed=F('Menu_Button_Closeun.png'), disabled=F('Menu_Button_Close.png')),
        image('Setting_BG', (280, 180), 'Setting_Inner.png', children=[
            btn('Setting_Music', (120, 125), 'Set_Music'), btn('Setting_Sound', (340, 125), 'Set_Sound')])])
    a.layout('Menu/SettingLayer.csb', node('SettingLayer', children=[setting], size=(1280, 720)),
             ['Menu/Setting.plist', 'Resourse/Menu.plist'], 'settings: music and sound switches')
    a.write(out)
