"""Story dialogues before ten levels: two characters and one text picture per line."""
from art import *
from inv import Area

LEFT, RIGHT, UNKNOWN = 'ROOK', 'DR. VALE', '???'
# level -> lines (speaker, text). Who speaks follows the lighting rules of the story screen: the right character
# speaks at codes 82, 122, 124, 142, 192, 194, 196, 252, 302, 304; at 72 an unseen voice (right, in black) speaks.
STORY = {
    1: [(LEFT, 'Day 12 since the outbreak. The metro is the last way out of the city.'),
        (LEFT, 'The radio says a rescue train leaves at dawn. I just have to hold this platform.'),
        (LEFT, 'Here they come... Drag to aim, hold to fire. Every burst costs coins.'),
        (LEFT, 'The fallen drop coins. That pays for the next bullets. Make every shot count.'),
        (LEFT, 'All right, you rotting lot. Come and get it!')],
    7: [(LEFT, 'The train never came. The street above is crawling with them.'),
        (UNKNOWN, 'You with the rifle! Down here, under the billboard!'),
        (LEFT, 'Who is there? Show yourself!'),
        (LEFT, 'No time to chat. Something fast is coming down the road.'),
        (LEFT, 'Stay hidden. I will clear a path to you.')],
    8: [(LEFT, 'That was close. Who are you?'),
        (RIGHT, 'Dr. Vale, city research lab. I know where this started.'),
        (LEFT, 'Then you are coming with me. Keep your head down.')],
    12: [(LEFT, 'The wall gave way. They are pouring in through the gap!'),
         (RIGHT, 'Watch the dogs: hit them and they leap straight at you!'),
         (LEFT, 'Then I will hit them hard when they land.'),
         (RIGHT, 'Use the ice blast. Frozen zombies take double damage.'),
         (LEFT, 'Noted. Now get behind the car.'),
         (LEFT, 'Here comes the next wave!')],
    13: [(LEFT, 'City Hospital. Vale says the research was moved here.'),
         (LEFT, 'Somebody wired the lift with explosives to seal the upper floors.'),
         (LEFT, 'If I blow the charge, the lift shaft caves in.'),
         (LEFT, 'Fewer ways in for them. Fewer ways out for us.'),
         (LEFT, 'Worth it. Aim for the TNT by the lift.'),
         (LEFT, 'Let us get to work.')],
    14: [(LEFT, 'The lift is gone. Where now, doc?'),
         (RIGHT, 'The records say the samples went to the cold store in the mall.'),
         (LEFT, 'A shopping trip it is.')],
    16: [(LEFT, 'The big ones are slow, but they soak up a lot of lead.'),
         (LEFT, 'Upgrade between fights. Coins are no use to a dead man.'),
         (LEFT, 'Keep moving. Keep shooting.')],
    19: [(LEFT, 'The mall. It is quiet. Too quiet.'),
         (RIGHT, 'Careful. Some of them still carry their old guns.'),
         (LEFT, 'Zombies with guns? You are joking.'),
         (RIGHT, 'They stop further away and shoot. Take them out first.'),
         (LEFT, 'Fine. Where is the cold store?'),
         (RIGHT, 'Past the fountain, behind the shops. Cover me!'),
         (LEFT, 'Always.')],
    25: [(LEFT, 'The lab. This is where it all began.'),
         (RIGHT, 'The cure is on the main server. I need time to copy it.'),
         (LEFT, 'You will get your time. Nothing gets past me.')],
    30: [(LEFT, 'That is the biggest horde yet. Is the copy done?'),
         (RIGHT, 'Ninety percent... hold them a little longer!'),
         (LEFT, 'Shields, dogs, giants: everything they have got.'),
         (RIGHT, 'Done! Now we only have to live through this wave!'),
         (LEFT, 'Then let us finish this. For everyone we lost!')],
}


def character(body, coat, face, hair, extra):
    w, h = 300, 420
    ops = [ell(150, 412, 110, 10, fill=(0, 0, 0, 80)),
           poly([(60, 420), (80, 230), (220, 230), (240, 420)], fill=coat, stroke=shade(coat, -0.5), lw=4),
           rect(120, 200, 60, 50, fill=face),
           ell(150, 150, 70, 80, fill=face, stroke=shade(face, -0.4), lw=3),
           ell(125, 150, 8, 10, fill=(40, 30, 30)), ell(175, 150, 8, 10, fill=(40, 30, 30)),
           line([(130, 195), (170, 195)], (120, 60, 60), 4)]
    return ops + hair + extra


def build(out):
    a = Area('story', 'Story dialogues: characters, dialogue box, and a text picture for every line')
    c = a.sheet('Resourse/Character.plist', note='the two speaking characters')
    c.add('Sprite_LL.png', 300, 420, character(None, (70, 90, 60), (225, 185, 150),
                                               [arc(150, 120, 72, 180, 360, fill=(70, 85, 55), stroke=(30, 40, 25), lw=4)],
                                               [rect(90, 280, 120, 20, fill=(120, 90, 40))]),
          'Rook, the shooter: helmet and fatigues (shown mirrored on the left)')
    c.add('Sprite_WW.png', 300, 420, character(None, (235, 235, 240), (240, 200, 170),
                                               [arc(150, 120, 74, 170, 370, fill=(60, 40, 30))],
                                               [ell(125, 150, 16, stroke=(40, 40, 40), lw=3),
                                                ell(175, 150, 16, stroke=(40, 40, 40), lw=3),
                                                rect(140, 260, 20, 120, fill=(200, 60, 60))]),
          'Dr. Vale, the scientist: lab coat and glasses')
    a.picture('Resourse/StoryBG.png', 1280, 230, [lgrad(0, 0, 0, 230, [[0, 0, 0, 0, 0], [0.3, 0, 0, 0, 200],
                                                                       [1, 10, 10, 20, 240]])],
              'dark strip at the bottom of the screen behind the dialogue; touching it goes on')
    s = a.sheet('Resourse/Story.plist', note='one text picture per story line')
    for level, lines in STORY.items():
        for n, (who, line_) in enumerate(lines, 1):
            colour = (150, 230, 120) if who == LEFT else (120, 200, 255) if who == RIGHT else (200, 200, 200)
            # 560 wide: centred at x 640 it stays clear of the two characters (x up to 350 and from 930).
            ops = [rect(4, 4, 552, 152, fill=(20, 20, 30, 235), stroke=colour, lw=4, r=16),
                   text(24, 30, who, size=24, fill=colour, align='left', stroke=None),
                   text(280, 92, line_, size=23, fill=(255, 255, 255), stroke=None, wrap=510),
                   text(540, 140, '%d/%d  tap to go on' % (n, len(lines)), size=13, fill=(180, 180, 180), align='right',
                        stroke=None)]
            s.add('Story_%d_%d.png' % (level, n), 560, 160, ops, '%s: %s' % (who, line_))
    a.write(out)
